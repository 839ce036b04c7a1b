/*
 * Works the member editor from the member list: presets, adding, changing, photos, the remark, and
 * saves that are refused or fail; a second fixture then deletes members from the same list. edit()
 * opens the editor with the add or the change button and hands it to a callback, which has to
 * leave it closed, by a successful save or by reject(). What was saved is read back from the
 * database, not from the widgets. The levels and card types that SetUp inserts decide the presets
 * and the items a new member gets.
 */
#include "members/member_editor_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "db/data_module.h"
#include "db/password_form.h"
#include "member_windows_fixture.h"
#include "members/member_management_window.h"
#include "members/photo_window.h"

namespace {

using test_rows::InsertRow;

// Quotes, wildcards and a long name are stored as typed.
const QString kOddName = QStringLiteral("名字'\"*%") + QString(195, QChar(u'长'));

class MemberEditorWindowTest : public MemberWindowsFixture {
  protected:
    void SetUp() override {
        MemberWindowsFixture::SetUp();
        // Inserted first, so this level and its 10 points are what the editor presets for a new
        // member.
        InsertRow(db(), "会员等级", {{"会员等级", "普通"}, {"初始积分", 10}});
        InsertRow(db(), "会员等级", {{"会员等级", "金卡"}, {"初始积分", 500}});
        InsertRow(db(), "计次卡类型", {{"卡编号", "01"}, {"卡名称", "洗浴十次卡"}});
        // A card type without items, for the case where a new member gets no rows in the item
        // table.
        InsertRow(db(), "计次卡类型", {{"卡编号", "02"}, {"卡名称", "空卡"}});
        // S2 goes in before S1 so that the type's own order can be told from an order by item
        // number.
        InsertRow(db(), "计次卡信息", {{"卡编号", "01"}, {"项目编号", "S2"}, {"项目名称", "搓澡"}});
        InsertRow(db(), "计次卡信息", {{"卡编号", "01"}, {"项目编号", "S1"}, {"项目名称", "按摩"}});
        manager = windows->HyglForm.get();
        manager->PrepareForOpening();
    }

    // Opens the editor from "添加会员" (or "修改" on the member of `changing`)
    // and runs `fill` on it.
    void edit(const std::function<void(ThyxxForm*)>& fill, const QString& changing = {}) {
        // Registered before the click, since the click itself opens the window and runs the
        // callback.
        modals.on<ThyxxForm>(fill);
        if (changing.isEmpty()) {
            control<QPushButton>(manager, "SpeedButton1")->click();
        } else {
            // A failed assertion returns from edit() only; the calling test carries on after it.
            ASSERT_TRUE(PickGridRow(control<QTableView>(manager, "DBGrid1"), 0, changing));
            control<QPushButton>(manager, "SpeedButton2")->click();
        }
    }
    static void chooseCard(ThyxxForm* w, const QString& type) {
        auto* combo = control<QComboBox>(w, "ComboBox3");
        combo->setCurrentIndex(combo->findText(type));
        // Setting the index from code does not send activated, which Qt keeps for a choice by the
        // user, so it is sent by hand to make the window react.
        emit combo->activated(combo->currentIndex());
    }
    static void chooseLevel(ThyxxForm* w, const QString& level) {
        auto* combo = control<QComboBox>(w, "ComboBox4");
        combo->setCurrentIndex(combo->findText(level));
        // Needed for the same reason as with the card type: the points change on a choice, not on
        // a mere change of index.
        emit combo->activated(combo->currentIndex());
    }
    static void type(ThyxxForm* w, const char* name, const QString& text) {
        control<QLineEdit>(w, QString::fromLatin1(name))->setText(text);
    }
    static void ok(ThyxxForm* w) { control<QPushButton>(w, "BitBtn1")->click(); }
    QString memberColumn(const QString& number, const QString& column) {
        Query q(db(), "select [" + column + "] from [会员信息] where [会员编号]=:bh");
        q.bindText("bh", number);
        q.open();
        return q.eof() ? QString("<none>") : q.field(0).value().toString();
    }

    ThyglForm* manager = nullptr;
};

TEST_F(MemberEditorWindowTest, AddingPresetsTheWindow) {
    edit([&](ThyxxForm* w) {
        EXPECT_TRUE(w->AddMode);
        const auto* types = control<QComboBox>(w, "ComboBox3");
        // Three built-in types come first and the two from the table follow, which puts the first
        // of those at index 3.
        ASSERT_EQ(types->count(), 5);
        EXPECT_EQ(types->itemText(0), "折扣卡");
        EXPECT_EQ(types->itemText(3), "洗浴十次卡");
        EXPECT_EQ(types->currentText(), "折扣卡");
        EXPECT_EQ(control<QComboBox>(w, "ComboBox4")->currentText(), "普通");
        EXPECT_EQ(control<QLineEdit>(w, "Edit4")->text(), "10") << "the first level's points";
        EXPECT_EQ(control<QComboBox>(w, "ComboBox1")->currentText(), "男");
        EXPECT_EQ(control<QComboBox>(w, "ComboBox2")->currentText(), "可用");
        EXPECT_EQ(control<QDateEdit>(w, "DateEdit1")->text(), "1980-01-01");
        // One year after the fixture's current day, 15 March 2024.
        EXPECT_EQ(control<QDateEdit>(w, "DateEdit2")->text(), "2025-03-15");
        // The preset card type takes no password and a new member is permanent, so the password
        // and the expiry date are both locked.
        EXPECT_FALSE(control<QLineEdit>(w, "Edit5")->isEnabled());
        EXPECT_FALSE(control<QDateEdit>(w, "DateEdit2")->isEnabled());
        EXPECT_FALSE(control<QCheckBox>(w, "CheckBox3")->isEnabled());
        EXPECT_TRUE(control<QCheckBox>(w, "CheckBox1")->isEnabled());
        EXPECT_TRUE(control<QLineEdit>(w, "Edit1")->isEnabled());
        EXPECT_EQ(control<QLineEdit>(w, "Edit5")->echoMode(), QLineEdit::Password);
        // Points take digits only, at most nine of them.
        auto* points = control<QLineEdit>(w, "Edit4");
        // The preset 10 would use up two of the nine places.
        points->clear();
        // The letter is dropped, and of the ten digits the last one, 0, no longer fits.
        QTest::keyClicks(points, "12a34567890");
        EXPECT_EQ(points->text(), "123456789");
        w->reject();
    });
    EXPECT_EQ(count("select count(*) from [会员信息]"), 0);
}

TEST_F(MemberEditorWindowTest, AddsAMemberOfEachCardType) {
    struct Case {
        QString number;
        QString card;
        QString password;
        bool passwordBoxTicked;
        QStringList items;  // [会员计次信息] in the type's order
    };
    // Covers the built-in types and both from the table. Choosing 折扣卡 leaves the password box
    // clear and the others tick it, but a ticked box with an empty password is still accepted.
    const Case cases[] = {
        {"D1", "折扣卡", "", false, {}},
        {"C1", "储值卡", "8866", true, {}},
        {"B1", "浴资卡", "", true, {}},
        {"T1", "洗浴十次卡", "1", true, {"S2 搓澡 0 0", "S1 按摩 0 0"}},
        {"T2", "空卡", "", true, {}},
    };
    for (const Case& c : cases) {
        edit([&](ThyxxForm* w) {
            // Typed with blanks around it; the lookups below find the member by the bare number.
            type(w, "Edit1", " " + c.number + " ");
            type(w, "Edit2", kOddName);
            chooseCard(w, c.card);
            EXPECT_EQ(control<QCheckBox>(w, "CheckBox1")->isChecked(), c.passwordBoxTicked);
            // The password field follows the box, which in turn follows the card type just chosen.
            EXPECT_EQ(control<QLineEdit>(w, "Edit5")->isEnabled(), c.passwordBoxTicked);
            EXPECT_EQ(control<QCheckBox>(w, "CheckBox3")->isEnabled(), c.card != "折扣卡");
            type(w, "Edit5", c.password);
            type(w, "Edit6", c.password);
            control<QDateEdit>(w, "DateEdit1")->setDate(QDate(1990, 7, 8));
            ok(w);
            EXPECT_FALSE(w->isVisible()) << c.number.toStdString();
        });
        // A successful save asks and reports nothing.
        EXPECT_TRUE(prompts.empty()) << prompts.texts().join(",").toStdString();
        EXPECT_EQ(memberColumn(c.number, "会员卡类型"), c.card);
        EXPECT_EQ(memberColumn(c.number, "会员姓名"), kOddName);
        // Month and day of the birthday are also kept as text in a column of their own.
        EXPECT_EQ(memberColumn(c.number, "生日格式"), "07-08");
        EXPECT_EQ(memberColumn(c.number, "生日"), "1990-07-08 00:00:00");
        EXPECT_EQ(memberColumn(c.number, "登记日期"), "2024-03-15 00:00:00");
        EXPECT_EQ(memberColumn(c.number, "永久会员"), "1");
        EXPECT_EQ(memberColumn(c.number, "有效日期"), "2025-03-15 00:00:00")
            << "written also when permanent";
        EXPECT_EQ(memberColumn(c.number, "当前积分"), "10");
        EXPECT_EQ(memberColumn(c.number, "储值卡余额"), "0");
        const QString stored = memberColumn(c.number, "密码");
        // No password is stored as an empty column, not as the stored form of an empty text.
        if (c.password.isEmpty()) {
            EXPECT_TRUE(stored.isEmpty());
        } else {
            EXPECT_TRUE(IsHashedPassword(stored));
            EXPECT_TRUE(MatchOperatorPassword(c.password, stored));
        }
        Query items(
            db(),
            "select [项目编号]||' '||[充值项目]||' '||[当前可用次数]||' '||[最后一次充值次数] "
            "from [会员计次信息] where [会员编号]=:bh order by rowid");
        // Ordered by rowid, so the rows come in the order they were written: S2 before S1, as in
        // the card type. The two zeros are the uses left and the last top-up.
        items.bindText("bh", c.number);
        items.open();
        QStringList got;
        for (items.first(); !items.eof(); items.next()) got << items.field(0).asString();
        EXPECT_EQ(got, c.items) << c.number.toStdString();
    }
    // The member list is open again, on its first member.
    EXPECT_TRUE(dm().ADODS_hyxx.isOpen());
    // B1 was added third but comes first by number.
    EXPECT_EQ(manager->CurrentMemberNumber(), "B1");
}

TEST_F(MemberEditorWindowTest, SaveRefusesInItsOrder) {
    member("M001");
    struct Case {
        QString number;
        QString password1;
        QString password2;
        QStringList messages;
    };
    // Each row also breaks a later rule or passes an earlier one, which fixes the order: empty
    // number, differing passwords, number in use. "1" and " 1 " agree once trimmed, so the third
    // row gets as far as the number.
    const Case cases[] = {
        {"  ", "1", "2", {"会员编号不能为空！"}},
        {"M001", "1", "2", {"两次输入的密码不一致，请重新输入！"}},
        {"M001", "1", " 1 ", {"该会员编号已存在！"}},
        {" m001 ", "", "", {"该会员编号已存在！"}},  // case and blanks do not make it new
    };
    for (const Case& c : cases) {
        prompts.clear();
        edit([&](ThyxxForm* w) {
            type(w, "Edit1", c.number);
            chooseCard(w, "储值卡");
            type(w, "Edit5", c.password1);
            type(w, "Edit6", c.password2);
            ok(w);
            EXPECT_TRUE(w->isVisible()) << "the editor stays open";
            // After differing passwords the first field is emptied so that it has to be typed
            // again.
            if (c.messages.front().startsWith("两次")) {
                EXPECT_TRUE(control<QLineEdit>(w, "Edit5")->text().isEmpty());
            }
            w->reject();
        });
        EXPECT_EQ(prompts.texts(), c.messages) << c.number.toStdString();
    }
    EXPECT_EQ(prompts.prompts().front().kind, PromptKind::Warning);
    EXPECT_EQ(count("select count(*) from [会员信息]"), 1);
}

TEST_F(MemberEditorWindowTest, ALevelChoiceReplacesThePointsAndFillingKeepsThem) {
    // Ten digits, more than a 32-bit integer or the nine-digit typing limit allows, so any
    // shortening while filling or saving would show. The file behind the photo path does not
    // exist.
    member("M001", {{"会员姓名", "张三"},
                    {"会员卡类型", "储值卡"},
                    {"会员等级", "金卡"},
                    {"当前积分", 3000000000LL},
                    {"储值卡余额", 88.0},
                    {"密码", "x"},
                    {"永久会员", 0},
                    {"有效日期", "2024-12-31 00:00:00"},
                    {"照片", "/nowhere.jpg"}});
    // The member was added after the list had been opened, so it has to be read again before it
    // can be picked.
    manager->ReopenMemberList();
    edit(
        [&](ThyxxForm* w) {
            EXPECT_FALSE(w->AddMode);
            EXPECT_EQ(control<QLineEdit>(w, "Edit4")->text(), "3000000000") << "64-bit points kept";
            // Number, card type and password box are locked when changing a member; they can be
            // set only while adding.
            EXPECT_FALSE(control<QLineEdit>(w, "Edit1")->isEnabled());
            EXPECT_FALSE(control<QComboBox>(w, "ComboBox3")->isEnabled());
            EXPECT_FALSE(control<QCheckBox>(w, "CheckBox1")->isEnabled());
            // The box is the opposite of the permanent column: 0 ticks it and unlocks the expiry
            // date.
            EXPECT_TRUE(control<QCheckBox>(w, "CheckBox2")->isChecked());
            EXPECT_TRUE(control<QDateEdit>(w, "DateEdit2")->isEnabled());
            EXPECT_TRUE(control<QCheckBox>(w, "CheckBox3")->isEnabled());
            EXPECT_EQ(w->PhotoPath, "/nowhere.jpg");
            type(w, "Edit2", "张三丰");
            ok(w);
        },
        "M001");
    EXPECT_EQ(memberColumn("M001", "当前积分"), "3000000000");
    EXPECT_EQ(memberColumn("M001", "会员姓名"), "张三丰");
    EXPECT_EQ(memberColumn("M001", "储值卡余额"), "88") << "balance untouched";
    EXPECT_EQ(memberColumn("M001", "密码"), "x") << "password untouched";
    EXPECT_EQ(memberColumn("M001", "照片"), "/nowhere.jpg") << "a missing photo keeps its path";
    EXPECT_EQ(memberColumn("M001", "永久会员"), "0");

    // A card type no longer listed is kept.
    execute("update [会员信息] set [会员卡类型]='已删除的卡' where [会员编号]='M001'");
    manager->ReopenMemberList();
    edit(
        [&](ThyxxForm* w) {
            // The stored type matches no entry, so nothing is selected. Saving in this state must
            // not write an empty type over the old one.
            EXPECT_EQ(control<QComboBox>(w, "ComboBox3")->currentIndex(), -1);
            ok(w);
        },
        "M001");
    EXPECT_EQ(memberColumn("M001", "会员卡类型"), "已删除的卡");

    edit(
        [&](ThyxxForm* w) {
            chooseLevel(w, "普通");
            EXPECT_EQ(control<QLineEdit>(w, "Edit4")->text(), "10");
            // Put into the box alone and not into the table, like a level deleted meanwhile. With
            // no points to look up, the field becomes 0.
            control<QComboBox>(w, "ComboBox4")->addItem("已删除的等级");
            chooseLevel(w, "已删除的等级");
            EXPECT_EQ(control<QLineEdit>(w, "Edit4")->text(), "0");
            chooseLevel(w, "普通");
            // The box was ticked, so this click clears it; the member becomes permanent and the
            // date is locked.
            control<QCheckBox>(w, "CheckBox2")->click();
            EXPECT_FALSE(control<QDateEdit>(w, "DateEdit2")->isEnabled());
            ok(w);
        },
        "M001");
    // An actual choice of level replaces the 3000000000 points, which plain filling and saving had
    // kept.
    EXPECT_EQ(memberColumn("M001", "当前积分"), "10");
    EXPECT_EQ(memberColumn("M001", "会员等级"), "普通");
    EXPECT_EQ(memberColumn("M001", "永久会员"), "1");
}

TEST_F(MemberEditorWindowTest, PhotosAreChosenClearedAndEnlarged) {
    // Answers the file dialog in place of the user; with no answer queued the dialog counts as
    // cancelled.
    RecordingShell shell;
    const QString picture = folder().path() + "/face.bmp";
    // The size is checked again later, as the enlarged view takes on the size of the picture.
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    const QString broken = folder().path() + "/broken.jpg";
    {
        // The braces close the file, and so write it out, before the editor reads it.
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file exists but cannot be read as a picture, so the kept path and the shown image
        // can be checked apart.
        f.write("\xFF\xD8\xFF not really");
    }
    QSize shownSize;
    modals.always<TphotoForm>([&](TphotoForm* w) { shownSize = w->size(); });
    edit([&](ThyxxForm* w) {
        auto* image1 = control<QLabel>(w, "Image1");
        // Without a photo this gives a message and opens no window, which the count at the end
        // relies on.
        w->N2Click();
        EXPECT_EQ(prompts.texts(), QStringList{"该会员照片不存在！"});
        w->N1Click();  // cancelled
        EXPECT_TRUE(w->PhotoPath.isEmpty());
        shell.answerFile(picture);
        w->Image1DblClick();  // without a photo: choose one
        // The cancelled choice counts as well as the one by double click.
        ASSERT_EQ(shell.fileChoices().size(), 2);
        EXPECT_TRUE(shell.fileChoices().back().filter.contains("*.jpg"));
        EXPECT_TRUE(shell.fileChoices().back().filter.contains("*.bmp"));
        EXPECT_EQ(w->PhotoPath, picture);
        EXPECT_FALSE(image1->pixmap().isNull());
        w->Image1DblClick();  // with one: enlarge
        EXPECT_EQ(shownSize, QSize(120, 90));
        // Clears the path and the shown picture together; a path left behind would still be saved.
        w->N3Click();
        EXPECT_TRUE(w->PhotoPath.isEmpty());
        EXPECT_TRUE(image1->pixmap().isNull());
        shell.answerFile(broken);
        w->N1Click();
        // The path is taken over although nothing can be shown, and it is what gets saved.
        EXPECT_EQ(w->PhotoPath, broken);
        EXPECT_TRUE(image1->pixmap().isNull()) << "a broken picture shows nothing";
        type(w, "Edit1", "P1");
        ok(w);
    });
    EXPECT_EQ(memberColumn("P1", "照片"), broken);
    EXPECT_EQ(modals.shown().count("TphotoForm"), 1);
}

TEST_F(MemberEditorWindowTest, EnterInTheRemarkStartsANewLine) {
    edit([&](ThyxxForm* w) {
        auto* memo = control<QPlainTextEdit>(w, "Memo1");
        memo->setFocus();
        memo->setPlainText("一");
        // setPlainText leaves the cursor at the start, where the new line would land before the
        // text.
        memo->moveCursor(QTextCursor::End);
        // The key has to reach the remark and must not press a button of the window, which would
        // close it before the second line is added.
        QTest::keyClick(memo, Qt::Key_Return);
        memo->insertPlainText("二");
        EXPECT_EQ(memo->toPlainText(), "一\n二");
        type(w, "Edit1", "R1");
        ok(w);
    });
    EXPECT_EQ(memberColumn("R1", "备注"), "一\n二");
}

TEST_F(MemberEditorWindowTest, AFailedAddLeavesNoMemberAndTheListOpen) {
    member("M001");
    // Fails at S1, the second item of the card type, when S2 has already been written. Both counts
    // below must still show nothing left of the new member.
    execute(
        "create trigger [fail] before insert on [会员计次信息] when new.[项目编号]='S1' "
        "begin select raise(abort, 'disk full'); end");
    edit([&](ThyxxForm* w) {
        type(w, "Edit1", "T9");
        chooseCard(w, "洗浴十次卡");
        // Called directly so that the exception comes straight to the test and does not cross Qt's
        // signal code.
        EXPECT_ANY_THROW(w->BitBtn1Click());
        w->reject();
    });
    EXPECT_EQ(count("select count(*) from [会员信息]"), 1);
    EXPECT_EQ(count("select count(*) from [会员计次信息]"), 0);
    EXPECT_TRUE(dm().ADODS_hyxx.isOpen()) << "the list is read again";
}

TEST_F(MemberEditorWindowTest, ChangingAndDeletingCheckTheirRightsAndAList) {
    // Without rights each of the three buttons stops at its own message and opens nothing.
    logInWith({});
    control<QPushButton>(manager, "SpeedButton1")->click();
    control<QPushButton>(manager, "SpeedButton2")->click();
    control<QPushButton>(manager, "SpeedButton3")->click();
    EXPECT_EQ(prompts.texts(),
              (QStringList{"对不起，您无权进行添加会员操作！", "对不起，您无权进行修改会员操作！",
                           "对不起，您无权进行删除会员操作！"}));
    logInWith({"修改会员", "删除会员"});
    prompts.clear();
    // The rights are there now but the list is empty, so both buttons return without a word.
    control<QPushButton>(manager, "SpeedButton2")->click();  // no member listed
    control<QPushButton>(manager, "SpeedButton3")->click();
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(modals.shown().isEmpty());
}

class MemberDeleteTest : public MemberEditorWindowTest {
  protected:
    // M002 is the one to delete. M001 has the same records and must keep them, and M003 comes next
    // in the list and takes over the place.
    void SetUp() override {
        MemberEditorWindowTest::SetUp();
        for (const char* number : {"M001", "M002", "M003"}) member(number);
        for (const char* table :
             {"兑换商品记录", "会员充值", "会员计次充值", "会员计次信息", "会员转帐", "结帐单"}) {
            for (const char* number : {"M001", "M002"}) {
                InsertRow(db(), QString::fromUtf8(table), {{"会员编号", number}});
            }
        }
        // The bill's detail row hangs on the bill number, not on a member, so M002's bill is given
        // the same number.
        InsertRow(db(), "结帐清单", {{"帐单号", "ZD1"}});
        execute("update [结帐单] set [帐单号]='ZD1' where [会员编号]='M002'");
        // Reads the new members into the list, without which M002 could not be picked.
        manager->ReopenMemberList();
        ASSERT_TRUE(PickGridRow(control<QTableView>(manager, "DBGrid1"), 0, "M002"));
    }
    qint64 rowsOf(const char* table, const char* number) {
        return count(QString("select count(*) from [%1] where [会员编号]='%2'")
                         .arg(QString::fromUtf8(table), number));
    }
    // One sum over seven tables to compare before and after. SetUp adds twelve records and three
    // members, so a single lost row changes the figure.
    qint64 everyRow() {
        return count(
            "select (select count(*) from [兑换商品记录])+(select count(*) from [会员充值])"
            "+(select count(*) from [会员计次充值])+(select count(*) from [会员计次信息])"
            "+(select count(*) from [会员转帐])+(select count(*) from [结帐单])"
            "+(select count(*) from [会员信息])");
    }
};

TEST_F(MemberDeleteTest, DeletesTheRecordsButKeepsTheSettledBills) {
    // Used up by the first press; the second finds no queued answer, is taken as yes and deletes.
    prompts.answer(false);
    control<QPushButton>(manager, "SpeedButton3")->click();
    EXPECT_EQ(prompts.texts(), QStringList{"删除后将不能恢复，真的要删除？"});
    EXPECT_EQ(prompts.last().kind, PromptKind::Question);
    EXPECT_EQ(rowsOf("会员信息", "M002"), 1);

    control<QPushButton>(manager, "SpeedButton3")->click();
    for (const char* table :
         {"兑换商品记录", "会员充值", "会员计次充值", "会员计次信息", "会员转帐", "会员信息"}) {
        EXPECT_EQ(rowsOf(table, "M002"), 0) << table;
        EXPECT_EQ(rowsOf(table, "M001"), table == std::string("会员信息") ? 1 : 1) << table;
    }
    // Bills are left out of the delete and keep the number of the member who is gone.
    EXPECT_EQ(rowsOf("结帐单", "M002"), 1) << "past takings stay";
    EXPECT_EQ(count("select count(*) from [结帐清单]"), 1);
    EXPECT_EQ(manager->CurrentMemberNumber(), "M003") << "the list moves to the next member";
}

TEST_F(MemberDeleteTest, AFailedDeleteChangesNothing) {
    const qint64 before = everyRow();
    // Stops the delete at the member row, so records removed in the same go must come back.
    execute(
        "create trigger [fail] before delete on [会员信息] "
        "begin select raise(abort, 'disk full'); end");
    EXPECT_ANY_THROW(manager->SpeedButton3Click());
    EXPECT_EQ(everyRow(), before);
    // The list has to be open with its three members even after the failure.
    EXPECT_TRUE(dm().ADODS_hyxx.isOpen());
    EXPECT_EQ(dm().ADODS_hyxx.recordCount(), 3);
}

}  // namespace
