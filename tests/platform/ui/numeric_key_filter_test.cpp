#include "platform/ui/numeric_key_filter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

struct Case {
    NumericKind kind;
    QString input;
    QString expected;
};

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
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    QTest::keyClicks(&edit, QStringLiteral("x."));
    EXPECT_EQ(changes.count(), 0);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), QStringLiteral("2"));
}

const Case kPasted[] = {
    {NumericKind::WholeNumber, QStringLiteral("1 234元"), QStringLiteral("1234")},
    {NumericKind::WholeNumber, QStringLiteral("3.5"), QStringLiteral("35")},
    {NumericKind::Money, QStringLiteral("￥12.50"), QStringLiteral("12.50")},
    {NumericKind::Money, QStringLiteral("abc"), QString()},
    {NumericKind::Money, QStringLiteral("-8"), QStringLiteral("8")},
    {NumericKind::SignedQuantity, QStringLiteral("-3,5"), QStringLiteral("-35")},
    {NumericKind::SignedQuantity, QStringLiteral("－2"), QStringLiteral("2")},  // full-width minus
};

TEST(FilterNumericKey, PastedTextLosesWhatCouldNotBeTyped) {
    for (const Case& c : kPasted) {
        SCOPED_TRACE(Name(c.kind) + " " + c.input.toStdString());
        QLineEdit edit;
        FilterNumericKey(&edit, c.kind);
        QApplication::clipboard()->setText(c.input);
        edit.paste();
        EXPECT_EQ(edit.text(), c.expected);

        QLineEdit inserted;
        FilterNumericKey(&inserted, c.kind);
        inserted.insert(c.input);
        EXPECT_EQ(inserted.text(), c.expected);
    }
}

TEST(FilterNumericKey, PasteInTheMiddleKeepsTheCursorAfterIt) {
    QLineEdit edit;
    FilterNumericKey(&edit, NumericKind::Money);
    edit.setText(QStringLiteral("19"));
    edit.setCursorPosition(1);
    edit.insert(QStringLiteral("a2b3"));
    EXPECT_EQ(edit.text(), QStringLiteral("1239"));
    EXPECT_EQ(edit.cursorPosition(), 3);
}

TEST(FilterNumericKey, CallingAgainChangesTheKind) {
    QLineEdit edit;
    FilterNumericKey(&edit, NumericKind::WholeNumber);
    FilterNumericKey(&edit, NumericKind::Money);
    QTest::keyClicks(&edit, QStringLiteral("1.5"));
    EXPECT_EQ(edit.text(), QStringLiteral("1.5"));
}

}  // namespace
