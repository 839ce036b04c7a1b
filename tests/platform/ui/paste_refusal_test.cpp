#include "platform/ui/paste_refusal.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/ui/money_edit.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/numeric_text.h"
#include "platform/ui/spin_edit.h"
#include "support/window_seams.h"

namespace {

// The ways text reaches an edit from outside the keyboard.
enum class Way { CtrlV, ShiftInsert, Menu, InputMethod, Drop };

// The ways that put the text in place of the selection.
const Way kWays[] = {Way::CtrlV, Way::ShiftInsert, Way::Menu, Way::InputMethod};

std::string WayName(Way way) {
    switch (way) {
        case Way::CtrlV:
            return "Ctrl+V";
        case Way::ShiftInsert:
            return "Shift+Insert";
        case Way::Menu:
            return "context menu";
        case Way::Drop:
            return "drop";
        case Way::InputMethod:
            return "input method";
    }
    return "?";
}

QAction* PasteAction(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(QStringLiteral("&Paste"))) return action;
    }
    return nullptr;
}

// Sends `text` into the widget the operator works in (`target`; for a spin
// edit the spin box around the line edit `edit`), with the edit's whole text
// selected as an operator does before pasting over it.
void Deliver(Way way, QWidget* target, QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QApplication::clipboard()->setText(text);
    switch (way) {
        case Way::CtrlV:
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            break;
        case Way::ShiftInsert:
            QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Way::Menu: {
            // A line edit pops its menu up; a spin box runs its own until it is
            // closed, so the paste is picked from the menu once it shows.
            bool picked = false;
            auto pick = [&picked] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu) return;
                if (QAction* paste = PasteAction(menu)) paste->trigger();
                menu->close();
                picked = true;
            };
            QTimer::singleShot(0, target, pick);
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                    target->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(target, &event);
            if (!picked) pick();
            ASSERT_TRUE(picked) << "no context menu";
            break;
        }
        case Way::Drop: {
            // Dropped at the end of the text.
            QMimeData data;
            data.setText(text);
            edit->deselect();
            const QPoint at(edit->width() - 2, edit->height() / 2);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &drop);
            break;
        }
        case Way::InputMethod: {
            QInputMethodEvent event;
            event.setCommitString(text);
            QApplication::sendEvent(target, &event);
            break;
        }
    }
}

using Factory = std::function<std::unique_ptr<QWidget>()>;

struct Case {
    const char* name;
    Factory make;  // the edit, holding "7"
    QString pasted;
    QString expected;  // over "7" selected; a drop lands after it
    QString message;   // empty: taken without a message
};

// The edit a case drives: a line edit, or the line edit inside a spin box.
QLineEdit* LineEditOf(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit;
    return widget->findChild<QLineEdit*>();
}

// Delivers the case's text one way and checks what the edit holds and says.
void ExpectDelivered(const Case& c, Way way, RecordingPrompts& prompts) {
    SCOPED_TRACE(std::string(c.name) + " by " + WayName(way));
    prompts.clear();
    std::unique_ptr<QWidget> widget = c.make();
    widget->show();
    QLineEdit* edit = LineEditOf(widget.get());
    Deliver(way, widget.get(), edit, c.pasted);
    EXPECT_EQ(edit->text(), c.expected);
    EXPECT_EQ(prompts.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    if (!prompts.empty()) {
        EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
        EXPECT_EQ(prompts.last().caption, kPromptCaption);
    }
}

// A FilterNumericKey edit of the kind and length, holding "7".
Factory Numeric(NumericKind kind, int maxLength, const QString& refusal = {}) {
    return [=] {
        auto edit = std::make_unique<QLineEdit>();
        edit->setMaxLength(maxLength);
        FilterNumericKey(edit.get(), kind, refusal);
        edit->setText(QStringLiteral("7"));
        return std::unique_ptr<QWidget>(std::move(edit));
    };
}
Factory Whole(int maxLength = 32767) { return Numeric(NumericKind::WholeNumber, maxLength); }
Factory Decimal() { return Numeric(NumericKind::Money, 32767); }
Factory Signed() { return Numeric(NumericKind::SignedQuantity, 32767); }

std::unique_ptr<QWidget> Money() {
    auto edit = std::make_unique<MoneyEdit>();
    edit->setText(QStringLiteral("7"));
    return edit;
}

std::unique_ptr<QWidget> Spin() {
    auto spin = std::make_unique<SpinEdit>();
    spin->setValue(7);
    return spin;
}

const QString kNine = QStringLiteral("999999999");
const QString kEleven = QStringLiteral("99999999999");
const QString kSeven = QStringLiteral("7");
const QString kTaken;  // no message: the paste is taken

const Case kCases[] = {
    // Longer than the edit takes: refused, never cut to its length.
    {"count of nine digits", Whole(9), kEleven, kSeven, kNotANumberText},
    {"count that fits", Whole(9), kNine, kNine, kTaken},
    {"quantity of eight", Numeric(NumericKind::Money, 8, kNotANumberText), kNine, kSeven,
     kNotANumberText},
    {"minutes of six", Whole(6), QStringLiteral("9999999"), kSeven, kNotANumberText},
    // No length, but a number no field holds.
    {"whole number beyond an int", Whole(), QStringLiteral("2147483648"), kSeven, kNotANumberText},
    {"largest int", Whole(), QStringLiteral("2147483647"), QStringLiteral("2147483647"), kTaken},
    {"amount of nine whole digits", Decimal(), QStringLiteral("123456789.5"), kSeven,
     kNotAnAmountText},
    {"amount of eight whole digits", Decimal(), QStringLiteral("00012345678.5"),
     QStringLiteral("00012345678.5"), kTaken},
    {"rate with many decimals", Decimal(), QStringLiteral("0.875"), QStringLiteral("0.875"),
     kTaken},
    {"two points", Decimal(), QStringLiteral("1.2.3"), kSeven, kNotAnAmountText},
    {"quantity with a minus inside", Signed(), QStringLiteral("1-2"), kSeven, kNotAQuantityText},
    {"negative quantity", Signed(), QStringLiteral("-2.5"), QStringLiteral("-2.5"), kTaken},
    {"character the edit does not take", Whole(9), QStringLiteral("12元"), kSeven, kNotANumberText},
    // The money edit: eight digits and two decimals at the most.
    {"money of nine digits", Money, QStringLiteral("123456789"), kSeven, kNotAnAmountText},
    {"money of three decimals", Money, QStringLiteral("12.345"), kSeven, kNotAnAmountText},
    {"largest money", Money, QStringLiteral("99999999.99"), QStringLiteral("99999999.99"), kTaken},
    // The spin edit: 0 to 999999.
    {"spin beyond its range", Spin, QStringLiteral("1234567"), kSeven, kNotANumberText},
    {"spin with letters", Spin, QStringLiteral("12ab"), kSeven, kNotANumberText},
    {"spin within its range", Spin, QStringLiteral("999999"), QStringLiteral("999999"), kTaken},
};

TEST(RefuseUnfitPastes, EveryWayInRefusesWholeWhatTheEditCannotHold) {
    RecordingPrompts prompts;
    for (const Case& c : kCases) {
        for (Way way : kWays) ExpectDelivered(c, way, prompts);
    }
}

// A drop lands beside the text there is, which counts with it.
TEST(RefuseUnfitPastes, ADropIsJudgedWithTheTextItLandsBeside) {
    RecordingPrompts prompts;
    const Case cases[] = {
        {"count", Whole(9), QStringLiteral("12345678"), QStringLiteral("712345678"), kTaken},
        {"count too long", Whole(9), kNine, kSeven, kNotANumberText},
        {"money", Money, QStringLiteral(".25"), QStringLiteral("7.25"), kTaken},
        {"money with a third decimal", Money, QStringLiteral(".255"), kSeven, kNotAnAmountText},
    };
    for (const Case& c : cases) ExpectDelivered(c, Way::Drop, prompts);
}

TEST(RefuseUnfitPastes, TypedKeysBeyondTheLengthAreSwallowedSilently) {
    RecordingPrompts prompts;
    QLineEdit edit;
    edit.setMaxLength(6);
    FilterNumericKey(&edit, NumericKind::WholeNumber);
    QTest::keyClicks(&edit, QStringLiteral("12345678"));
    EXPECT_EQ(edit.text(), QStringLiteral("123456"));
    MoneyEdit money;
    money.clear();
    QTest::keyClicks(&money, QStringLiteral("1234567890"));
    EXPECT_EQ(money.text(), QStringLiteral("12345678"));
    EXPECT_TRUE(prompts.empty());
}

TEST(RefuseUnfitPastes, APasteInTheMiddleCountsTheTextAroundIt) {
    RecordingPrompts prompts;
    QLineEdit edit;
    edit.setMaxLength(6);
    FilterNumericKey(&edit, NumericKind::WholeNumber);
    edit.setText(QStringLiteral("1299"));
    edit.setCursorPosition(2);
    QApplication::clipboard()->setText(QStringLiteral("345"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("1299"));
    EXPECT_EQ(prompts.texts(), QStringList{kNotANumberText});
    QApplication::clipboard()->setText(QStringLiteral("34"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("123499"));
    EXPECT_EQ(prompts.texts(), QStringList{kNotANumberText});
}

TEST(RefuseUnfitPastes, TheWindowsMessageAndALaterLengthApply) {
    RecordingPrompts prompts;
    QLineEdit edit;
    FilterNumericKey(&edit, NumericKind::Money, kNotANumberText);
    edit.setMaxLength(3);  // set after the filter, as some windows do
    QApplication::clipboard()->setText(QStringLiteral("1234"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QString());
    EXPECT_EQ(prompts.texts(), QStringList{kNotANumberText});

    MoneyEdit deposit;
    RefuseUnfitPastes(&deposit, kNotANumberText);
    deposit.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("1e5"));
    QTest::keyClick(&deposit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(deposit.text(), QStringLiteral("0.00"));
    EXPECT_EQ(prompts.texts(), (QStringList{kNotANumberText, kNotANumberText}));
}

TEST(RefuseUnfitPastes, AReadOnlyEditIsLeftAlone) {
    RecordingPrompts prompts;
    MoneyEdit edit;
    edit.setReadOnly(true);
    QApplication::clipboard()->setText(QStringLiteral("123456789"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("0.00"));
    EXPECT_TRUE(prompts.empty());
}

}  // namespace
