/*
 * Checks that the card password window confirms only a password matching the stored form. answer()
 * scripts the next opening, so it must be called before ConfirmCardPassword, which shows the
 * window and returns the result.
 */
#include "members/card_password_window.h"

#include <QLineEdit>
#include <QPushButton>

#include "db/password_form.h"
#include "support/window_fixture.h"

namespace {

class CardPasswordWindowTest : public WindowFixture<ThymmForm> {
  protected:
    // Types each text in turn and presses "确定"; "取消" when the list ends
    // without a match.
    void answer(const QStringList& typed, bool cancelAfter) {
        // The texts are captured by copy because answer() has returned before the handler runs.
        modals.on<ThymmForm>([=, this](ThymmForm* w) {
            EXPECT_TRUE(control<QLineEdit>("Edit1")->text().isEmpty());
            // An earlier confirmation must not carry over to a new opening.
            EXPECT_EQ(w->Confirmed, 0);
            for (const QString& text : typed) {
                control<QLineEdit>("Edit1")->setText(text);
                control<QPushButton>("BitBtn1")->click();
                if (w->Confirmed == 1) return;
            }
            if (cancelAfter) control<QPushButton>("BitBtn2")->click();
        });
    }
};

TEST_F(CardPasswordWindowTest, OnlyTheRightPasswordConfirms) {
    const QString stored = StoreOperatorPassword("8866");
    EXPECT_EQ(control<QLineEdit>("Edit1")->echoMode(), QLineEdit::Password);

    answer({"1234", " 8866 "}, true);
    EXPECT_TRUE(window->ConfirmCardPassword(stored)) << "blanks around it are trimmed";
    EXPECT_EQ(prompts.texts(), QStringList{"密码错误，请重新输入！"});
    EXPECT_EQ(window->Confirmed, 1);

    prompts.clear();
    // An empty text is an ordinary wrong password here and gets the same message.
    answer({"", "8867"}, true);
    EXPECT_FALSE(window->ConfirmCardPassword(stored));
    EXPECT_EQ(prompts.texts(), (QStringList{"密码错误，请重新输入！", "密码错误，请重新输入！"}));
    EXPECT_EQ(window->Confirmed, 0);

    answer({}, true);
    EXPECT_FALSE(window->ConfirmCardPassword(stored)) << "cancelled";
    // Presses neither button, so the window ends without a decision and counts as not confirmed.
    answer({}, false);
    EXPECT_FALSE(window->ConfirmCardPassword(stored)) << "closed";
}

}  // namespace
