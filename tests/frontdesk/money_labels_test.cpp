/*
 * Checks that amounts on six labels, spread over the console and the front desk windows, come out
 * with two decimals even when the stored double is not exact. Each label has a function that
 * stores an amount where its window reads it, or passes it in directly, refreshes the window and
 * returns the text. One loop then runs every label against the same list of amounts, so another
 * label needs just one more entry in the table.
 */
#include <QLabel>
#include <QLineEdit>
#include <functional>

#include "core/unit_row.h"
#include "frontdesk/consumption_detail.h"
#include "frontdesk/line_move.h"
#include "frontdesk/member_lookup.h"
#include "frontdesk/room_opening.h"
#include "frontdesk_fixture.h"
#include "support/table_rows.h"
#include "with_console.h"

namespace {

// The front desk's club with A04 on its open bill KD01 and the console over it.
class MoneyLabelsTest : public WithConsole<FrontdeskFixture> {
  protected:
    // The base comes first because it provides the database and clock used for the open bill.
    void SetUp() override {
        WithConsole<FrontdeskFixture>::SetUp();
        test_rows::AddOpenBill(db(), {.bill = "KD01", .wristband = "A04", .arrival = clock.now()});
    }
    QString label(QWidget* window, const char* name) {
        return control<QLabel>(window, name)->text();
    }
    // A04's lines replaced by one line of `amount`.
    void oneLineOf(double amount) {
        // Earlier lines are removed so that the total equals this one amount.
        execute("delete from [顾客消费]");
        test_rows::AddLine(
            db(),
            {.bill = "KD01", .wristband = "A04", .code = "G", .item = "果盘", .price = amount});
        // The amount is written again as a bound double, so the column holds the very value under
        // test, rounding noise included. No condition is needed, as the table has a single row.
        Query q(db(), QStringLiteral("update [顾客消费] set [消费金额]=:je"));
        q.bindDouble("je", amount);
        q.exec();
    }
};

TEST_F(MoneyLabelsTest, EveryMoneyLabelShowsTwoDecimalsWhateverTheDoubleHolds) {
    const struct {
        const char* where;
        // Called once per amount, so it must replace what the previous call stored and not add to
        // it.
        std::function<QString(double)> shown;  // the label's text for an amount stored
        const char* before;                    // what stands before the amount
    } labels[] = {
        {"the console's deposit",
         [this](double amount) {
             // The bound value avoids the rounding that writing the number into the SQL text could
             // bring.
             Query q(db(), QStringLiteral("update [顾客开单] set [押金金额]=:yj"));
             q.bindDouble("yj", amount);
             q.exec();
             console->ShowUnitInfo(QStringLiteral("A04"));
             return label(console.get(), "Label14");
         },
         "￥"},
        {"the console's total",
         [this](double amount) {
             oneLineOf(amount);
             console->ShowUnitInfo(QStringLiteral("A04"));
             return label(console.get(), "Label15");
         },
         "￥"},
        {"the member's stored value at check-in",
         [this](double amount) {
             // M01 is deleted and inserted again for each amount, which leaves one member with the
             // balance under test.
             execute("delete from [会员信息]");
             Query q(db(), QStringLiteral("insert into [会员信息] ([会员编号],[会员姓名],"
                                          "[会员卡类型],[储值卡余额],[当前状态],[永久会员]) "
                                          "values('M01','张三','储值卡',:ye,'正常',1)"));
             q.bindDouble("ye", amount);
             q.exec();
             TyzhyForm* lookup = windows->YzhyForm.get();
             // Clears the window from the previous amount, so a failed lookup could not pass on an
             // old label.
             lookup->PrepareForOpening();
             control<QLineEdit>(lookup, "Edit1")->setText("M01");
             lookup->SpeedButton1Click();
             return label(lookup, "Label19");
         },
         ""},
        {"the room type's charges at room opening",
         [this](double amount) {
             // The single parameter :v fills the three charges, so their labels must read the same
             // and one text can stand for them.
             Query q(db(), QStringLiteral("update [房间类型] set [最低消费]=:v,[全天房价]=:v,"
                                          "[超员费]=:v where [项目名称]='豪华包'"));
             q.bindDouble("v", amount);
             q.exec();
             TkfjForm* opening = windows->KfjForm.get();
             // The room row is read and the window prepared after the update, so the new charges
             // are the ones shown.
             opening->PrepareForRoom(ReadUnitRow(QStringLiteral("R01")));
             const QString minimum = label(opening, "Label14");
             EXPECT_EQ(label(opening, "Label15"), minimum);
             EXPECT_EQ(label(opening, "Label16"), minimum);
             return minimum;
         },
         ""},
        {"the consumption detail's total",
         [this](double amount) {
             oneLineOf(amount);
             TxfmxForm* detail = windows->XfmxForm.get();
             detail->PrepareForWristband(QStringLiteral("A04"));
             return label(detail, "Label2");
         },
         "消费合计：￥"},
        {"the amount of a line to move",
         [this](double amount) {
             // This window receives its amount as an argument, so nothing is stored for it.
             TxfzdForm* move = windows->XfzdForm.get();
             move->Prepare(QStringLiteral("A04"), QStringLiteral("果盘"), amount);
             return label(move, "Label7");
         },
         ""},
    };
    // The first difference leaves a tiny negative number that must read "0.00" and not "-0.00".
    // The sum 0.1 + 0.2 lies slightly above 0.3 and must read "0.30". A real negative keeps its
    // sign, and the large amount must not turn to exponent form.
    const struct {
        double stored;
        const char* shows;
    } amounts[] = {
        {0.30 - 0.10 - 0.20, "0.00"},  // -2.7755575615628914e-17
        {0.1 + 0.2, "0.30"},          {12.5, "12.50"}, {-30, "-30.00"},
        {99999999.99, "99999999.99"},
    };
    // Six labels times five amounts give thirty checks; the failure message names the label and
    // the stored value.
    for (const auto& l : labels) {
        for (const auto& a : amounts) {
            EXPECT_EQ(l.shown(a.stored), QString::fromUtf8(l.before) + a.shows)
                << l.where << " " << a.stored;
        }
    }
}

}  // namespace
