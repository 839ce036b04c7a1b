/*
 * Looks up members by number in the member window and checks the labels, the count-card grid, the
 * photo and the refusals. The fixture seeds four members whose state and expiry differ, and
 * prepares the window once. A test then types a number, presses the search button and reads the
 * labels back as one list. Because the window stays the same between lookups, the tests also show
 * what a later lookup replaces and what a refused one leaves standing.
 */
#include "frontdesk/member_lookup.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <memory>

#include "frontdesk_fixture.h"

namespace {

// M01 is valid through the test's current day, M02 is disabled, M03 expired the day before, and
// M04 is permanent with an old expiry date and several null fields.
class MemberLookupTest : public FrontdeskFixture {
  protected:
    void SetUp() override {
        FrontdeskFixture::SetUp();
        form = std::make_unique<TyzhyForm>();
        execute(
            "insert into [会员信息] "
            "([会员编号],[会员姓名],[性别],[会员卡类型],[储值卡余额],[会员等级],"
            "[当前积分],[生日],[电话],[登记日期],[当前状态],[永久会员],[有效日期],[照片]) values "
            "('M01','张三','男','储值卡',120.5,'金卡',88,'1990-05-06 00:00:00','13900001111',"
            "'2023-01-02 00:00:00','正常',0,'2024-03-15 00:00:00',''),"
            "('M02','李四','女','储值卡',0,'普通',0,null,'','2023-01-02 "
            "00:00:00','停用',1,null,''),"
            "('M03','王五','男','储值卡',0,'普通',0,null,'','2023-01-02 00:00:00','正常',0,"
            "'2024-03-14 00:00:00',''),"
            "('M04','赵六','男','浴资卡',null,'普通',null,null,'',null,'正常',1,"
            "'2020-01-01 00:00:00','')");
        // M01 is the one member with a count card, so the grid must be empty for M04.
        execute(
            "insert into [会员计次信息] ([会员编号],[项目编号],[充值项目],[当前可用次数],"
            "[最后一次充值次数]) values ('M01','X1','按摩',3,10)");
        form->PrepareForOpening();
    }
    void lookUp(const QString& number) {
        control<QLineEdit>(form.get(), "Edit1")->setText(number);
        form->SpeedButton1Click();
    }
    // Collects Label12 to Label21 in order: name, sex, birthday, phone, card type, level, state,
    // balance, points and registration date.
    QStringList labels() {
        QStringList out;
        for (int i = 12; i <= 21; ++i) {
            out << control<QLabel>(form.get(), QStringLiteral("Label%1").arg(i).toLatin1())->text();
        }
        return out;
    }
    QTableView* grid() { return control<QTableView>(form.get(), "DBGrid1"); }
    std::unique_ptr<TyzhyForm> form;
};

TEST_F(MemberLookupTest, AValidCardShowsItsDetailsAndCountCards) {
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    EXPECT_EQ(grid()->model()->columnCount(), 4);  // the titles without a row
    // The blanks around the number must be trimmed for M01 to be found.
    lookUp(" M01 ");                               // expires today: still valid
    EXPECT_TRUE(prompts.empty());
    // Dates lose their time part, and the balance 120.5 is shown as 120.50.
    EXPECT_EQ(labels(), (QStringList{"张三", "男", "1990-05-06", "13900001111", "储值卡", "金卡",
                                     "正常", "120.50", "88", "2023-01-02"}));
    EXPECT_EQ(GridColumnTexts(grid(), 1), QStringList{"按摩"});
    EXPECT_EQ(grid()->columnWidth(0), 90);
    EXPECT_EQ(grid()->columnWidth(3), 150);

    // Looked up after M01, so the empty birthday, phone and registration date must overwrite M01's
    // values.
    lookUp("M04");  // permanent: the past expiry does not count; empty values read 0
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(labels(),
              (QStringList{"赵六", "男", "", "", "浴资卡", "普通", "正常", "0", "0", ""}));
    EXPECT_EQ(grid()->model()->rowCount(), 0);  // no count cards
}

// M01 is shown first, so each refusal can be checked to leave those labels alone while it empties
// the number field.
TEST_F(MemberLookupTest, RefusalsKeepTheEarlierMemberAndEmptyTheNumber) {
    lookUp("M01");
    const QStringList shown = labels();
    struct Case {
        QString number, message;
    };
    // The last number contains quotes and an SQL condition. It has to be compared as plain text
    // and so match nobody.
    const Case cases[] = {
        {"M99", "没有此会员，请查看会员输入是否有误！"},
        {"M02", "此会员卡已经停用！"},
        {"M03", "此会员卡已经过期！"},
        {"M01' or '1'='1", "没有此会员，请查看会员输入是否有误！"},
    };
    for (const Case& c : cases) {
        prompts.clear();
        lookUp(c.number);
        EXPECT_EQ(prompts.texts(), QStringList{c.message});
        EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
        EXPECT_EQ(control<QLineEdit>(form.get(), "Edit1")->text(), "");
        EXPECT_EQ(labels(), shown);
    }
    prompts.clear();
    // A number of blanks alone is ignored without a message.
    lookUp("  ");
    EXPECT_TRUE(prompts.empty());
}

TEST_F(MemberLookupTest, APhotoShowsOnlyWhenItIsAReadablePicture) {
    const QString good = folder().file("good.png");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(good));
    const QString broken = folder().file("broken.jpg");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists and begins like a JPEG but cannot be decoded, which differs from the missing
    // file tried below.
    file.write("\xFF\xD8\xFF not really a picture");
    file.close();
    auto* frame = control<QLabel>(form.get(), "Image1");
    EXPECT_EQ(frame->size(), QSize(216, 156));
    // The order matters: the broken file follows a good one, so the earlier photo must be cleared,
    // and the good one at the end must appear again.
    for (const auto& [path, shows] :
         {std::pair<QString, bool>{good, true}, std::pair<QString, bool>{broken, false},
          std::pair<QString, bool>{folder().file("gone.jpg"), false},
          std::pair<QString, bool>{good, true}}) {
        Query q(db(), "update [会员信息] set [照片]=:zp where [会员编号]='M01'");
        q.bindText("zp", path);
        q.exec();
        lookUp("M01");
        EXPECT_EQ(!frame->pixmap().isNull(), shows) << path.toStdString();
    }
    EXPECT_TRUE(prompts.empty());
    // Preparing the window again has to remove the last member's photo and texts.
    form->PrepareForOpening();
    EXPECT_TRUE(frame->pixmap().isNull());
    EXPECT_TRUE(labels().join("").isEmpty());
}

}  // namespace
