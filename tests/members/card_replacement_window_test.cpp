/*
 * Moves a member to a new card number and checks the refusals, the rows that follow and the
 * undoing of a failed move. SetUp gives M001 and M002 rows in the same tables, so M001's can be
 * seen to move while M002's stay. replace() works the window from the member list, and the tests
 * then count rows by number. The confirmation is answered yes unless a test queues a no.
 */
#include "members/card_replacement_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "db/data_module.h"
#include "db/password_form.h"
#include "member_windows_fixture.h"
#include "members/member_management_window.h"

namespace {

using test_rows::InsertRow;

// The tables whose rows follow the member to the new number.
const char* const kRecordTables[] = {"兑换商品记录", "会员充值", "会员计次充值",
                                     "会员计次信息", "会员转帐", "结帐单"};

class CardReplacementTest : public MemberWindowsFixture {
  protected:
    void SetUp() override {
        MemberWindowsFixture::SetUp();
        // Distinct values, so the test can tell that the same row was renumbered and not a new one
        // made.
        member("M001", {{"密码", StoreOperatorPassword("8866")},
                        {"储值卡余额", 300.0},
                        {"当前积分", 70},
                        {"照片", "/photos/m1.jpg"}});
        member("M002");
        member("M003", {{"密码", ""}});
        for (const char* table : kRecordTables) {
            InsertRow(db(), QString::fromUtf8(table), {{"会员编号", "M001"}});
            InsertRow(db(), QString::fromUtf8(table), {{"会员编号", "M002"}});
        }
        // Four more bills for M001 in other states, which make five with the one from the loop
        // above.
        for (const char* state : {"挂帐", "免费", "退单", "充值卡充值"}) {
            InsertRow(db(), "结帐单",
                      {{"会员编号", "M001"}, {"结帐状态", QString::fromUtf8(state)}});
        }
        // These two tables are not in the list above; their rows are expected to keep the old
        // number.
        InsertRow(db(), "预订包间", {{"会员编号", "M001"}});
        InsertRow(db(), "生日提醒", {{"会员编号", "M001"}});
        manager = windows->HyglForm.get();
        manager->PrepareForOpening();
    }
    // "补卡" on a member with the two texts typed; true when it closed.
    bool replace(const QString& number, const QString& password, const QString& fresh) {
        bool closed = false;
        modals.on<ThyhkForm>([&](ThyhkForm* w) {
            EXPECT_EQ(control<QLabel>(w, "Label4")->text(), number);
            EXPECT_TRUE(control<QLineEdit>(w, "Edit1")->text().isEmpty());
            control<QLineEdit>(w, "Edit1")->setText(password);
            control<QLineEdit>(w, "Edit2")->setText(fresh);
            control<QPushButton>(w, "BitBtn1")->click();
            closed = !w->isVisible();
            // After a refusal or a no at the question the window is still open, and it is closed
            // here for the next call.
            if (!closed) w->reject();
        });
        EXPECT_TRUE(PickGridRow(control<QTableView>(manager, "DBGrid1"), 0, number));
        control<QPushButton>(manager, "SpeedButton10")->click();
        return closed;
    }
    qint64 rowsOf(const char* table, const QString& number) {
        // A table name cannot be bound as a parameter, so it goes into the text, while the number
        // is bound.
        Query q(db(), QString("select count(*) from [%1] where [会员编号]=:bh")
                          .arg(QString::fromUtf8(table)));
        q.bindText("bh", number);
        q.open();
        return q.field(0).asInt();
    }

    ThyglForm* manager = nullptr;
};

TEST_F(CardReplacementTest, RefusesInItsOrder) {
    struct Case {
        QString number;
        QString password;
        QString fresh;
        QString message;
    };
    // The first fault found is the one reported: password, then empty number, then number in use.
    // The first row has a wrong password and no number, yet gives the password message alone. The
    // new number is trimmed and compared without regard to case, so " m002 " meets M002.
    const Case cases[] = {
        {"M001", "1234", "", "您输入的密码不正确，请重新输入！"},
        {"M001", "8866", "  ", "请输入换卡后的会员卡号！"},
        {"M001", " 8866 ", "M001", "该会员卡号已存在，请重新输入！"},  // the old number itself
        {"M001", "8866", " m002 ", "该会员卡号已存在，请重新输入！"},  // case is no difference
        {"M003", "x", "N3", "您输入的密码不正确，请重新输入！"},       // no password: only empty
    };
    for (const Case& c : cases) {
        prompts.clear();
        EXPECT_FALSE(replace(c.number, c.password, c.fresh));
        EXPECT_EQ(prompts.texts(), QStringList{c.message}) << c.fresh.toStdString();
    }
    prompts.clear();
    // Holds for the next question only. M003 has no password, so the empty text passes and the
    // question is reached.
    prompts.answer(false);
    EXPECT_FALSE(replace("M003", "", "N3")) << "cancelled at the question: the window stays";
    EXPECT_EQ(prompts.texts(), QStringList{"确定换卡吗？"});
    EXPECT_EQ(rowsOf("会员信息", "M003"), 1);
    EXPECT_EQ(rowsOf("会员信息", "M001"), 1);
}

TEST_F(CardReplacementTest, TheMemberAndItsRecordsMoveToTheNewNumber) {
    logInWith({"会员补卡"});
    // The blanks around the new number are dropped, as the counts for N001 below show.
    EXPECT_TRUE(replace("M001", "8866", " N001 "));
    EXPECT_EQ(prompts.texts(), QStringList{"确定换卡吗？"});
    for (const char* table : kRecordTables) {
        EXPECT_EQ(rowsOf(table, "M001"), 0) << table;
        EXPECT_EQ(rowsOf(table, "M002"), 1) << table;
    }
    for (const char* table :
         {"兑换商品记录", "会员充值", "会员计次充值", "会员计次信息", "会员转帐"}) {
        EXPECT_EQ(rowsOf(table, "N001"), 1) << table;
    }
    EXPECT_EQ(rowsOf("结帐单", "N001"), 5) << "bills in every state follow";
    EXPECT_EQ(rowsOf("预订包间", "M001"), 1);
    EXPECT_EQ(rowsOf("生日提醒", "M001"), 1);
    // The three values are joined with slashes, and the path starts with one itself, hence the
    // double slash in the result.
    EXPECT_EQ(scalar("select [储值卡余额]||'/'||[当前积分]||'/'||[照片] from [会员信息] "
                     "where [会员编号]='N001'")
                  .toString(),
              "300.0/70//photos/m1.jpg");
    EXPECT_TRUE(MatchOperatorPassword(
        "8866", scalar("select [密码] from [会员信息] where [会员编号]='N001'").toString()));
    EXPECT_EQ(manager->CurrentMemberNumber(), "N001") << "the list keeps the member in its place";
}

TEST_F(CardReplacementTest, AFailedReplacementChangesNothing) {
    // Makes the change of the member row fail, so record rows renumbered in the same go must be
    // back under M001 afterwards.
    execute(
        "create trigger [fail] before update on [会员信息] "
        "begin select raise(abort, 'disk full'); end");
    modals.on<ThyhkForm>([&](ThyhkForm* w) {
        control<QLineEdit>(w, "Edit1")->setText("8866");
        control<QLineEdit>(w, "Edit2")->setText("N001");
        // Called directly and not through a click, so that the exception reaches the test without
        // passing through Qt's signal code.
        EXPECT_ANY_THROW(w->BitBtn1Click());
        w->reject();
    });
    ASSERT_TRUE(PickGridRow(control<QTableView>(manager, "DBGrid1"), 0, "M001"));
    control<QPushButton>(manager, "SpeedButton10")->click();
    for (const char* table : kRecordTables) {
        EXPECT_EQ(rowsOf(table, "N001"), 0) << table;
    }
    EXPECT_EQ(rowsOf("结帐单", "M001"), 5);
    EXPECT_EQ(rowsOf("会员信息", "M001"), 1);
    // The list must be usable after the failure too, with its three members unchanged.
    EXPECT_TRUE(dm().ADODS_hyxx.isOpen());
    EXPECT_EQ(GridColumnTexts(control<QTableView>(manager, "DBGrid1")),
              (QStringList{"M001", "M002", "M003"}));
}

TEST_F(CardReplacementTest, TheRightAndAListAreNeeded) {
    logInWith({});
    control<QPushButton>(manager, "SpeedButton10")->click();
    EXPECT_EQ(prompts.texts(), QStringList{"对不起，您无权进行会员补卡操作！"});
    logInWith({"会员补卡"});
    // The right is there now, but without an open list there is no member to work on and no window
    // appears.
    dm().ADODS_hyxx.close();
    control<QPushButton>(manager, "SpeedButton10")->click();
    EXPECT_TRUE(modals.shown().isEmpty());
}

}  // namespace
