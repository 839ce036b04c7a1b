/*
 * Checks which characters a line edit accepts once FilterNumericKey has given it a numeric kind.
 * Typed text is judged key by key, so refused keys vanish and the rest stays, whereas pasted or
 * inserted text is taken or refused as a whole. Two tables drive the main tests, and the single
 * tests cover editing keys, the cursor position and a change of kind.
 */
#include "platform/ui/numeric_key_filter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// One row of either table: input is what is typed or pasted, expected is the full text the edit
// holds afterwards.
struct Case {
    NumericKind kind;
    QString input;
    QString expected;
};

// Labels a failing row in the trace. The switch has no default, so compilers can warn about a kind
// that is not handled; the last return serves a value outside the enumeration.
std::string Name(NumericKind kind) {
    switch (kind) {
        case NumericKind::WholeNumber:
            return "whole";
        case NumericKind::Money:
            return "money";
        case NumericKind::SignedQuantity:
            return "quantity";
    }
    return "?";
}

// Typing filters characters, not numbers: "12a3.4-5" leaves "12345" as a whole number but "123.45"
// as money. A lone "." and "1-2" also stay, though neither is a number, so readers of the edit
// still have to check the text.
const Case kTyped[] = {
    {NumericKind::WholeNumber, QStringLiteral("12a3.4-5 "), QStringLiteral("12345")},
    {NumericKind::Money, QStringLiteral("12a3.4-5"), QStringLiteral("123.45")},
    {NumericKind::Money, QStringLiteral("."), QStringLiteral(".")},
    {NumericKind::SignedQuantity, QStringLiteral("-1x.5+"), QStringLiteral("-1.5")},
    {NumericKind::SignedQuantity, QStringLiteral("1-2"), QStringLiteral("1-2")},
};

TEST(FilterNumericKey, TypedKeysOutsideTheKindAreSwallowed) {
    for (const Case& c : kTyped) {
        SCOPED_TRACE(Name(c.kind) + " " + c.input.toStdString());
        QLineEdit edit;
        FilterNumericKey(&edit, c.kind);
        QTest::keyClicks(&edit, c.input);
        EXPECT_EQ(edit.text(), c.expected);
    }
}

TEST(FilterNumericKey, RefusedKeyChangesNothingAndBackspaceWorks) {
    QLineEdit edit;
    FilterNumericKey(&edit, NumericKind::WholeNumber);
    QTest::keyClicks(&edit, QStringLiteral("123"));
    // Created after "123" is typed, so it counts just the changes caused by the refused keys.
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    QTest::keyClicks(&edit, QStringLiteral("x."));
    EXPECT_EQ(changes.count(), 0);
    // Backspace turns "123" into "12"; Home and Delete then remove the "1", leaving "2".
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), QStringLiteral("2"));
}

// A paste holding a character the edit does not take is refused whole: the
// edit keeps what it had ("7"), so "-5" never becomes 5 nor "1e308" 1308.
const Case kPasted[] = {
    {NumericKind::WholeNumber, QStringLiteral("1 234元"), QStringLiteral("7")},
    {NumericKind::WholeNumber, QStringLiteral("3.5"), QStringLiteral("7")},
    {NumericKind::WholeNumber, QStringLiteral("-5"), QStringLiteral("7")},
    {NumericKind::WholeNumber, QStringLiteral("１２"), QStringLiteral("7")},  // full-width
    {NumericKind::WholeNumber, QStringLiteral("12"), QStringLiteral("712")},
    {NumericKind::Money, QStringLiteral("￥12.50"), QStringLiteral("7")},
    {NumericKind::Money, QStringLiteral("1e308"), QStringLiteral("7")},
    {NumericKind::Money, QStringLiteral("abc"), QStringLiteral("7")},
    {NumericKind::Money, QStringLiteral("-8"), QStringLiteral("7")},
    {NumericKind::Money, QStringLiteral(".5"), QStringLiteral("7.5")},
    {NumericKind::SignedQuantity, QStringLiteral("-3,5"), QStringLiteral("7")},
    {NumericKind::SignedQuantity, QStringLiteral("－2"), QStringLiteral("7")},  // full-width minus
    {NumericKind::SignedQuantity, QStringLiteral("-2"), QStringLiteral("7-2")},
};

TEST(FilterNumericKey, APasteWithACharacterTheEditDoesNotTakeIsRefusedWhole) {
    for (const Case& c : kPasted) {
        SCOPED_TRACE(Name(c.kind) + " " + c.input.toStdString());
        QLineEdit edit;
        FilterNumericKey(&edit, c.kind);
        edit.setText(QStringLiteral("7"));
        QApplication::clipboard()->setText(c.input);
        // Puts the cursor behind the "7" with nothing selected, so an accepted "12" gives "712"
        // rather than replacing the text.
        edit.end(false);
        edit.paste();
        EXPECT_EQ(edit.text(), c.expected);

        // The same text through insert(), which does not use the clipboard, must give the same
        // result.
        QLineEdit inserted;
        FilterNumericKey(&inserted, c.kind);
        inserted.setText(QStringLiteral("7"));
        inserted.end(false);
        inserted.insert(c.input);
        EXPECT_EQ(inserted.text(), c.expected);
    }
}

TEST(FilterNumericKey, PasteInTheMiddleKeepsTheCursorAfterIt) {
    QLineEdit edit;
    FilterNumericKey(&edit, NumericKind::Money);
    edit.setText(QStringLiteral("19"));
    // Between the 1 and the 9. The two inserted characters move the cursor from 1 to 3; setting
    // the text anew without restoring the cursor would leave it at the end, 4.
    edit.setCursorPosition(1);
    edit.insert(QStringLiteral("23"));
    EXPECT_EQ(edit.text(), QStringLiteral("1239"));
    EXPECT_EQ(edit.cursorPosition(), 3);
}

TEST(FilterNumericKey, CallingAgainChangesTheKind) {
    QLineEdit edit;
    FilterNumericKey(&edit, NumericKind::WholeNumber);
    // The second kind replaces the first. Were both in force, the point would be swallowed and the
    // text would be "15".
    FilterNumericKey(&edit, NumericKind::Money);
    QTest::keyClicks(&edit, QStringLiteral("1.5"));
    EXPECT_EQ(edit.text(), QStringLiteral("1.5"));
}

}  // namespace
