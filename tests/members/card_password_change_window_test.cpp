/*
 * Changes card passwords from the member list and checks what the database and the other windows
 * then hold. change() picks a member, presses the list's button and lets a scripted handler fill
 * in the window. Passwords are stored in the form StoreOperatorPassword makes, so the checks go
 * through MatchOperatorPassword instead of comparing texts. The last steps matter to the till and
 * the card replacement, which must ask for the new password without the list being reopened by
 * hand.
 */
#include "members/card_password_change_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "db/data_module.h"
#include "db/password_form.h"
#include "member_windows_fixture.h"
#include "members/card_password_window.h"
#include "members/card_replacement_window.h"
#include "members/member_management_window.h"

namespace {

using test_rows::InsertRow;

class CardPasswordChangeTest : public MemberWindowsFixture {
  protected:
    // The members go in before PrepareForOpening() so that the list has them. M002's empty column
    // means that it has no password.
    void SetUp() override {
        MemberWindowsFixture::SetUp();
        member("M001", {{"密码", StoreOperatorPassword("8866")}});
        member("M002", {{"密码", ""}});
        manager = windows->HyglForm.get();
        manager->PrepareForOpening();
    }
    // "改密码" on a member with the three texts typed; true when it closed.
    bool change(const QString& number, const QString& old, const QString& fresh,
                const QString& confirm) {
        // Set by the handler, which runs during the click further down, so it is final when the
        // function returns.
        bool closed = false;
        modals.on<TxgmmForm>([&](TxgmmForm* w) {
            EXPECT_EQ(control<QLineEdit>(w, "Edit1")->text(), number);
            EXPECT_FALSE(control<QLineEdit>(w, "Edit1")->isEnabled());
            // Checked at each opening, so an old password typed for one member does not show up
            // for the next.
            EXPECT_TRUE(control<QLineEdit>(w, "Edit2")->text().isEmpty());
            control<QLineEdit>(w, "Edit2")->setText(old);
            control<QLineEdit>(w, "Edit3")->setText(fresh);
            control<QLineEdit>(w, "Edit4")->setText(confirm);
            control<QPushButton>(w, "BitBtn1")->click();
            closed = !w->isVisible();
            // A refused change keeps the window open; it is closed here so that the next call
            // starts afresh.
            if (!closed) w->reject();
        });
        EXPECT_TRUE(PickGridRow(control<QTableView>(manager, "DBGrid1"), 0, number));
        control<QPushButton>(manager, "SpeedButton7")->click();
        return closed;
    }
    QString stored(const QString& number) {
        return scalar("select [密码] from [会员信息] where [会员编号]='" + number + "'").toString();
    }

    ThyglForm* manager = nullptr;
};

TEST_F(CardPasswordChangeTest, ChangesAfterTheOldPasswordMatched) {
    struct Case {
        QString number;
        QString old;
        QString fresh;
        QString confirm;
        QStringList messages;
        QString matchesAfter;  // a password that matches the stored form afterwards
    };
    // The rows build on each other: the third sets M001 to 77, which the last must give as the old
    // password. The old password is checked before the two new ones are compared. Blanks around
    // the texts are trimmed, so " 8866 " matches and " 77 " equals "77".
    const Case cases[] = {
        {"M001", "1234", "1", "1", {"您输入的旧密码不正确，请重新输入！"}, "8866"},
        {"M001", " 8866 ", "1", "2", {"两次输入的密码不一致，请重新输入！"}, "8866"},
        {"M001", "8866", " 77 ", "77", {"密码修改成功！"}, "77"},
        {"M002", "x", "", "", {"您输入的旧密码不正确，请重新输入！"}, ""},
        {"M002", "", "", "", {"密码修改成功！"}, ""},  // stays without a password
        {"M002", "", "5", "5", {"密码修改成功！"}, "5"},
        {"M001", "77", "", "", {"密码修改成功！"}, ""},  // an empty new one removes it
    };
    for (const Case& c : cases) {
        prompts.clear();
        const bool closed = change(c.number, c.old, c.fresh, c.confirm);
        EXPECT_EQ(prompts.texts(), c.messages) << c.number.toStdString() << c.old.toStdString();
        EXPECT_EQ(closed, c.messages.front() == "密码修改成功！");
        const QString now = stored(c.number);
        EXPECT_TRUE(MatchOperatorPassword(c.matchesAfter, now)) << c.fresh.toStdString();
        // An empty column stands for no password, so removing one must leave no stored form
        // behind.
        EXPECT_EQ(now.isEmpty(), c.matchesAfter.isEmpty());
        if (!c.matchesAfter.isEmpty()) {
            EXPECT_NE(now, c.matchesAfter) << "never in the clear";
        }
    }
}

TEST_F(CardPasswordChangeTest, TheTillAndTheReplacementAskForTheNewPasswordAtOnce) {
    ASSERT_TRUE(change("M001", "8866", "4321", "4321"));
    // The member list's row holds the new form.
    EXPECT_TRUE(MatchOperatorPassword("4321", dm().ADODS_hyxx.field("密码").asString()));
    modals.on<ThymmForm>([&](ThymmForm* w) {
        control<QLineEdit>(w, "Edit1")->setText("4321");
        control<QPushButton>(w, "BitBtn1")->click();
    });
    // Takes the stored form, not the password itself, and compares it with what the handler types.
    EXPECT_TRUE(windows->HymmForm->ConfirmCardPassword(stored("M001")));
    modals.on<ThyhkForm>([&](ThyhkForm* w) {
        // The window receives the stored form from the list; it is then rejected, so no card is
        // replaced.
        EXPECT_TRUE(MatchOperatorPassword("4321", w->MemberPassword));
        w->reject();
    });
    control<QPushButton>(manager, "SpeedButton10")->click();
}

// Deleting the last member leaves the list on the member before it; a
// password change there still reaches the list's row the replacement reads.
TEST_F(CardPasswordChangeTest, AfterTheLastMemberWasDeletedTheNewPasswordStillCounts) {
    member("M003");
    // M003 was added after the list had been opened and is not in it until it is read again.
    manager->ReopenMemberList();
    ASSERT_TRUE(PickGridRow(control<QTableView>(manager, "DBGrid1"), 0, "M003"));
    // The delete asks for confirmation, and the prompts say yes when no answer was queued.
    control<QPushButton>(manager, "SpeedButton3")->click();
    ASSERT_EQ(GridColumnTexts(control<QTableView>(manager, "DBGrid1")),
              (QStringList{"M001", "M002"}));
    EXPECT_EQ(manager->CurrentMemberNumber(), "M002");

    modals.on<TxgmmForm>([&](TxgmmForm* w) {
        EXPECT_EQ(control<QLineEdit>(w, "Edit1")->text(), "M002");
        // The old password is left empty, which is right for a member without one.
        control<QLineEdit>(w, "Edit3")->setText("5");
        control<QLineEdit>(w, "Edit4")->setText("5");
        control<QPushButton>(w, "BitBtn1")->click();
    });
    // No row is picked again, so this acts on the member the list moved to by itself.
    control<QPushButton>(manager, "SpeedButton7")->click();
    EXPECT_TRUE(MatchOperatorPassword("5", stored("M002")));
    modals.on<ThyhkForm>([&](ThyhkForm* w) {
        EXPECT_EQ(control<QLabel>(w, "Label4")->text(), "M002");
        EXPECT_TRUE(MatchOperatorPassword("5", w->MemberPassword));
        w->reject();
    });
    control<QPushButton>(manager, "SpeedButton10")->click();
    EXPECT_EQ(modals.shown(), (QStringList{"TxgmmForm", "ThyhkForm"}));
}

TEST_F(CardPasswordChangeTest, TheRightAndAListAreNeeded) {
    logInWith({});
    control<QPushButton>(manager, "SpeedButton7")->click();
    EXPECT_EQ(prompts.texts(), QStringList{"对不起，您无权进行改密码操作！"});
    logInWith({"改密码"});
    // With the right but no open list the button does nothing. The check below covers both
    // presses.
    dm().ADODS_hyxx.close();
    control<QPushButton>(manager, "SpeedButton7")->click();
    EXPECT_TRUE(modals.shown().isEmpty());
}

}  // namespace
