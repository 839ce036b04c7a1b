/*
 * Sends simulated key clicks to a real, active dialog and checks where Enter takes the focus once
 * EnterMovesFocus is applied to it. The fixture builds, shows and activates the dialog before a
 * test body runs, and the body itself decides whether to apply the behaviour, which lets the last
 * test show Qt's own Enter. Results are read from the application-wide focus widget and a count of
 * clicks on the default button.
 */
#include "platform/ui/enter_moves_focus.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

namespace {

class EnterMovesFocusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&dialog);
        // Adding a widget to the layout parents it to the dialog, which then deletes it. The tests
        // expect focus to travel in this order.
        for (QWidget* w :
             std::initializer_list<QWidget*>{edit1, spin, disabled, check, memo, edit2, ok}) {
            layout->addWidget(w);
        }
        disabled->setEnabled(false);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
        dialog.show();
        // Without an active window QApplication::focusWidget() is null, so the focus checks would
        // fail.
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    void pressEnter(QWidget* at, Qt::Key key = Qt::Key_Return) {
        at->setFocus();
        // A failed ASSERT leaves this helper alone: the key is not sent, but the calling test
        // carries on.
        ASSERT_EQ(QApplication::focusWidget(), at);
        QTest::keyClick(at, key);
    }

    QDialog dialog;
    QLineEdit* edit1 = new QLineEdit;
    QSpinBox* spin = new QSpinBox;
    QLineEdit* disabled = new QLineEdit;
    QCheckBox* check = new QCheckBox(QStringLiteral("打印单据"));
    QPlainTextEdit* memo = new QPlainTextEdit;
    QLineEdit* edit2 = new QLineEdit;
    QPushButton* ok = new QPushButton(QStringLiteral("确定"));
    int okClicks = 0;
};

TEST_F(EnterMovesFocusTest, EnterMovesToTheNextControlInsteadOfPressingTheDefaultButton) {
    EnterMovesFocus(&dialog);
    pressEnter(edit1);
    EXPECT_EQ(QApplication::focusWidget(), spin);
    pressEnter(spin, Qt::Key_Enter);                // the keypad's Enter too
    EXPECT_EQ(QApplication::focusWidget(), check);  // past the disabled edit
    pressEnter(check);
    EXPECT_EQ(QApplication::focusWidget(), memo);
    EXPECT_EQ(okClicks, 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(EnterMovesFocusTest, MemoKeepsEnterForItsLines) {
    EnterMovesFocus(&dialog);
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("a"));
    // The keys go straight to the memo, so a swallowed Return would show up as "ab".
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("b"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(QApplication::focusWidget(), memo);
}

TEST_F(EnterMovesFocusTest, EnterOnAButtonPressesIt) {
    EnterMovesFocus(&dialog);
    pressEnter(ok);
    EXPECT_EQ(okClicks, 1);
}

TEST_F(EnterMovesFocusTest, WindowsThatDidNotAskKeepQtsEnter) {
    pressEnter(edit1);
    EXPECT_EQ(okClicks, 1);  // the dialog's default button
}

}  // namespace
