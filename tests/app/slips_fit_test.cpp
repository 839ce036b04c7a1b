/*
 * Prints a set of slips with the largest amount a money field takes and again with its negative,
 * and checks the page layout that each preview produced. A table in the test pairs a label with a
 * lambda that fills and previews one slip and returns the amounts the page has to show. The loop
 * then hands the recorded report and those amounts to a checker that works in millimetres on the
 * page's text, rule, box and picture runs. The fixture puts the long name in the operator's name
 * and the venue's details, so texts drawn from there are stretched as well.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <functional>

#include "cashier/counter_receipt.h"
#include "cashier/settlement_bill.h"
#include "cashier/settlement_receipt.h"
#include "core/current_operator.h"
#include "core/money.h"
#include "core/shutdown.h"
#include "frontdesk/checkin_slip.h"
#include "frontdesk/consumption_slip.h"
#include "frontdesk/line_move_note.h"
#include "members/recharge_receipt.h"
#include "platform/data/query.h"
#include "platform/report/report_font.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_renderer.h"
#include "platform/ui/numeric_text.h"
#include "settings/handover_reports.h"
#include "support/database_fixture.h"
#include "support/table_rows.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

namespace {

// Longer than any column of a 58 mm slip, and 20 characters.
const QString kLongName = QStringLiteral("法国波尔多进口干红葡萄酒七百五十毫升礼盒");
// A rule keeps this far from the line of any text, so it never touches the
// glyphs (the receipts' title rule once sat 0.3 mm under the member line).
constexpr double kRuleClearanceMm = 0.5;
// Absorbs floating-point noise where rectangles are compared, so two that merely share an edge
// neither overlap nor stick out of each other.
constexpr double kToleranceMm = 1e-6;

// Texts measured as the pages set them: the layout's font as it prints here,
// at a printer's resolution.
double MeasuredWidthMm(const ReportFont& font, const QString& text) {
    // Built on the first call and kept. One pixel is enough, because the font metrics take just
    // the resolution from the image.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // Qt wants dots per metre: 600 dots per inch over 0.0254 m is about 23622.
        image.setDotsPerMeterX(qRound(600 / 0.0254));
        image.setDotsPerMeterY(qRound(600 / 0.0254));
        return image;
    }();
    // The advance comes back in device dots, and 600 / 25.4 is about 23.62 dots per millimetre, so
    // 236.2 dots are 10 mm.
    return QFontMetricsF(ToQFont(font), &device).horizontalAdvance(text) / (600 / 25.4);
}

// The common area has to exceed the tolerance in both directions. Rectangles that lie apart give
// an empty intersection and so count as no overlap.
bool Overlap(const QRectF& a, const QRectF& b) {
    const QRectF common = a.intersected(b);
    return common.width() > kToleranceMm && common.height() > kToleranceMm;
}

// Lets the inner rectangle pass each edge by the tolerance, so a run set flush with the edge of
// the paper still counts as inside.
bool Inside(const QRectF& inner, const QRectF& outer) {
    return inner.left() >= outer.left() - kToleranceMm &&
           inner.top() >= outer.top() - kToleranceMm &&
           inner.right() <= outer.right() + kToleranceMm &&
           inner.bottom() <= outer.bottom() + kToleranceMm;
}

// The ink of a rule: its length and its pen's width.
QRectF Stroke(const LineRun& rule) {
    // normalized() has to come before the growth: a rule drawn right to left has a negative width,
    // and half a pen added on each side would shorten it. A rule from (2, 10) to (50, 10) with a
    // 0.2 mm pen covers 1.9 to 50.1 mm across and 9.9 to 10.1 mm down.
    const double half = rule.pen.widthMm / 2;
    return QRectF(rule.lineMm.p1(), rule.lineMm.p2())
        .normalized()
        .adjusted(-half, -half, half, half);
}

// What every slip must hold at the largest amount: every item on the paper;
// no two texts over each other and no rule near a text; each text whole in
// its rectangle, except a text with the long name, which is cut there; and
// each of `amounts` printed as a text of its own.
void ExpectTheSlipHoldsItsTexts(const RenderedReport& report, const QStringList& amounts) {
    SCOPED_TRACE(report.caption.toStdString());
    // A failed ASSERT leaves this function alone, before page 0 is read; the caller's loop carries
    // on with the next slip.
    ASSERT_EQ(report.pageCount(), 1);
    const RenderedPage& page = report.page(0);
    const QRectF paper(QPointF(0, 0), page.sizeMm);
    auto name = [](const TextRun& run) { return run.text.toStdString(); };

    for (const TextRun& run : page.textRuns) {
        EXPECT_TRUE(Inside(run.rectMm, paper)) << name(run);
        const double lineMm = ReportLineHeightMm(run.font);
        // A wrapped run is split at its own width and measured line by line, while an unwrapped
        // run counts as one line however long it is.
        const QStringList lines = run.wordWrap
                                      ? ReportTextLines(run.font, run.text, run.rectMm.width())
                                      : QStringList{run.text};
        double widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, MeasuredWidthMm(run.font, line));
        // The height needed is lines times line height, so three lines of 4 mm need a rectangle of
        // 12 mm. The measured width gets 0.001 mm of slack, more than the rectangles get.
        const bool fits = widest <= run.rectMm.width() + 1e-3 &&
                          lines.size() * lineMm <= run.rectMm.height() + kToleranceMm;
        // The test is for containing the name, not for equalling it, since slips also set it
        // behind a label or several times in one text. Such a text may be too wide provided the
        // run clips, which keeps the excess off its neighbours.
        if (run.text.contains(kLongName)) {
            EXPECT_TRUE(fits || run.clip) << "a long name is cut at its column: " << name(run);
        } else {
            EXPECT_TRUE(fits) << name(run) << " is " << widest << " mm wide in "
                              << run.rectMm.width() << " mm, " << lines.size() << " lines in "
                              << run.rectMm.height() << " mm";
        }
    }
    for (size_t i = 0; i < page.textRuns.size(); ++i) {
        // Starting at i + 1 compares a pair once and keeps a run from being compared with itself.
        // The rectangles are compared, so two texts fail even where their glyphs would miss each
        // other.
        for (size_t j = i + 1; j < page.textRuns.size(); ++j) {
            EXPECT_FALSE(Overlap(page.textRuns[i].rectMm, page.textRuns[j].rectMm))
                << name(page.textRuns[i]) << " | " << name(page.textRuns[j]);
        }
    }
    for (const LineRun& rule : page.lines) {
        const QRectF ink = Stroke(rule);
        EXPECT_TRUE(Inside(ink, paper)) << "a rule at " << ink.top() << " mm";
        for (const TextRun& run : page.textRuns) {
            // The text's rectangle grows up and down but not sideways: a text from 10 to 14 mm
            // keeps rules out of 9.5 to 14.5 mm, while a vertical rule may stand right beside it.
            EXPECT_FALSE(
                Overlap(ink, run.rectMm.adjusted(0, -kRuleClearanceMm, 0, kRuleClearanceMm)))
                << "the rule at " << ink.top() << " mm touches " << name(run);
        }
    }
    for (const BoxRun& box : page.boxes) EXPECT_TRUE(Inside(box.rectMm, paper));
    for (const PictureRun& picture : page.pictures) EXPECT_TRUE(Inside(picture.rectMm, paper));

    // Counts how often an amount is expected, because a slip may show one figure in several
    // places. An amount listed twice has to appear exactly twice; a third copy fails too.
    QMap<QString, int> wanted;
    for (const QString& amount : amounts) ++wanted[amount];
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        int shown = 0;
        // Compares whole texts, so "合计：" followed by an amount does not count as a showing of the
        // bare amount.
        for (const TextRun& run : page.textRuns) shown += run.text == it.key() ? 1 : 0;
        EXPECT_EQ(shown, it.value()) << it.key().toStdString();
    }
}

// The operator's name is set through a free function and outlives the fixture object, so TearDown
// puts it back to empty for the tests that follow.
class SlipsFitTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        SetCurrentOperatorName(kLongName);
        // Without a where clause the update reaches each row of the table, and one bound value
        // fills the three columns.
        Query venue(db(),
                    "update [用户信息] set [用户名称]=:name,[联系电话]=:name,[联系地址]=:name");
        venue.bindText("name", kLongName);
        venue.exec();
    }
    void TearDown() override {
        // Comes before the base class's TearDown, so that background work is stopped while the
        // database fixture still stands.
        StopBackgroundWork();
        SetCurrentOperatorName(QString());
        DatabaseFixture::TearDown();
    }

    // Empties a scratch table and puts `rows` of one row into it.
    void fill(const QString& table, const test_rows::Columns& row, int rows = 1) {
        // The delete matters because a slip is printed twice over one database; without it the
        // second pass would also find the rows of the first. A table name cannot be a bound
        // parameter, hence the arg().
        execute(QStringLiteral("delete from [%1]").arg(table));
        for (int i = 0; i < rows; ++i) test_rows::InsertRow(db(), table, row);
    }

    FixedClock clock;
    RecordingPrompts prompts;
    // Collects the reports that the slips preview. The test clears it before a slip, so that
    // count() and last() speak of that slip alone.
    PreviewRecorder previews;
};

// Each slip printed as its callers fill it, every amount at the largest a
// money field takes either way (a refund line is negative) and every name,
// number and address the long name; the amounts each slip then shows.
TEST_F(SlipsFitTest, EverySlipHoldsTheLargestAmountAndCutsALongName) {
    ASSERT_EQ(kLongName.size(), 20);
    const QString time = QStringLiteral("24-03-15 10:30");
    // An entry's print has to preview exactly one report and return each expected amount as the
    // complete text of a run, label included, repeated as often as it has to appear.
    const struct {
        const char* slip;
        std::function<QStringList(double)> print;  // previews; gives the amounts shown
    } slips[] = {
        {"开单信息 of a guest registration",
         [&](double amount) {
             TkdxxreportForm slip;
             FillGuestRegistrationSlip(slip, kLongName, kLongName + ";" + kLongName + ";", amount,
                                       clock.now());
             slip.Preview();
             return QStringList{"押金金额：" + FormatMoney(amount)};
         }},
        {"开单信息 of a room opening",
         [&](double amount) {
             TkdxxreportForm slip;
             FillRoomOpeningSlip(slip, kLongName, kLongName + ";", amount, clock.now());
             slip.Preview();
             return QStringList{"押金金额：" + FormatMoney(amount)};
         }},
        {"消费单据",
         [&](double amount) {
             fill("新增消费", {{"消费项目", kLongName}, {"数量", 1}, {"金额", amount}});
             Query bookings(db(), "select * from [新增消费] order by rowid");
             bookings.open();
             TxfdjreportForm slip;
             slip.Preview(bookings, kLongName);
             // A single booking has to put its amount into two separate texts, so the amount is
             // listed twice.
             return QStringList{FormatMoney(amount), FormatMoney(amount)};
         }},
        {"消费转单",
         [&](double amount) {
             TxfzdreportForm note;
             note.Preview(kLongName, kLongName, kLongName, 1, amount);
             return QStringList{FormatMoney(amount)};
         }},
        {"结帐单",
         [&](double amount) {
             const QString money = FormatMoney(amount);
             // Two equal rows make the bare amount appear twice. The bill's total is set below and
             // not summed from them, so it stays at the largest amount instead of double that.
             fill("临时结帐单",
                  {{"手牌号", kLongName},
                   {"消费项目", kLongName},
                   {"消费金额", amount},
                   {"服务生", kLongName}},
                  2);
             // The second pass adds the member again with the negative balance, so the row of the
             // first pass has to go. The bill's member is given no balance, and the balance line
             // expected below matches this row.
             execute("delete from [会员信息]");
             test_rows::AddMember(
                 db(),
                 {.number = kLongName, .name = kLongName, .card = "储值卡", .balance = amount});
             SettlementBill bill;
             bill.total = bill.deposits = bill.discount = amount;
             bill.member = BillMember{.number = kLongName, .name = kLongName, .cardKind = "储值卡"};
             TjzdreportForm receipt;
             FillSettlementReceipt(receipt, bill, money, "支付宝", "ZD202403150001");
             return QStringList{money,
                                money,
                                "合计：" + money,
                                "优惠：" + money,
                                "押金：" + money,
                                "实收：" + money + "(支付宝)",
                                "卡内余额：" + money};
         }},
        {"POS结账单",
         [&](double amount) {
             fill("临时销售单", {{"项目名称", kLongName}, {"数量", 1}, {"金额", amount}}, 2);
             TposjzreportForm receipt;
             FillCounterReceipt(receipt,
                                {"PK202403150001", kLongName, kLongName, amount, "支付宝", amount});
             const QString money = FormatMoney(amount);
             return QStringList{money, money, "合计金额：￥" + money + "(支付宝)",
                                "卡内余额：￥" + money};
         }},
        {"会员充值报表 of a stored-value card",
         [&](double amount) {
             ThyczreportForm receipt;
             receipt.CompanyName = kLongName;
             // The texts are built here and handed to the receipt as they stand, so the strings
             // expected on the page are the same ones that went in.
             const QString paid = "本次充值：" + FormatMoneyWithSign(amount) + "(支付宝)";
             const QString credited = "折兑后金额：" + FormatMoneyWithSign(amount);
             const QString balance = "卡内总金额：" + FormatMoneyWithSign(amount);
             PreviewRechargeReceipt(receipt, {kLongName, kLongName, paid, credited, balance});
             return QStringList{paid, credited, balance};
         }},
        {"会员充值报表 of a bath-fee card",
         [&](double amount) {
             ThyczreportForm receipt;
             receipt.CompanyName = kLongName;
             const QString paid = "本次充值：" + FormatMoneyWithSign(amount) + "(银行卡)";
             // The two lines of uses are fixed texts that do not follow the amount. They are not
             // returned, yet the checker still measures them like the page's other texts.
             PreviewRechargeReceipt(receipt,
                                    {kLongName, kLongName, paid, "本次开卡次数：999999999次",
                                     "卡内总次数：1999999998次（浴资卡）"});
             return QStringList{paid};
         }},
        {"会员充值报表 of a count card",
         [&](double amount) {
             ThyczreportForm receipt;
             receipt.CompanyName = kLongName;
             const QString paid = "本次充值：" + FormatMoneyWithSign(amount);
             // The last line carries the long name in brackets, which puts it under the checker's
             // rule for texts that may be cut.
             PreviewRechargeReceipt(receipt, {kLongName, kLongName, "充值方式：支付宝", paid,
                                              "储值折对次数：9999999999次（" + kLongName + "）"});
             return QStringList{paid};
         }},
        {"交班信息",
         [&](double amount) {
             TjbxxreportForm slip;
             QStringList amounts;
             // Thirteen labels take the same figure and each adds an entry, so the checker wants
             // that text exactly thirteen times.
             for (int label : {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 34, 35}) {
                 slip.SetValue(QStringLiteral("QRLabel%1").arg(label), FormatMoney(amount));
                 amounts << FormatMoney(amount);
             }
             for (const char* label : {"QRLabel17", "QRLabel18", "QRLabel31"})
                 slip.SetValue(label, time);
             slip.SetValue("QRLabel30", kLongName);
             slip.Preview();
             return amounts;
         }},
    };
    for (const double amount : {kLargestAmount, -kLargestAmount}) {
        for (const auto& s : slips) {
            SCOPED_TRACE(std::string(s.slip) + " at " + FormatMoney(amount).toStdString());
            previews.clear();
            const QStringList amounts = s.print(amount);
            // An ASSERT here ends the whole test, so last() is not reached when a slip previewed
            // nothing.
            ASSERT_EQ(previews.count(), 1);
            ExpectTheSlipHoldsItsTexts(previews.last(), amounts);
        }
    }
}

}  // namespace
