/*
 * Shows the credit bills in one grid and the settled lines of the current bill in another, and
 * hands a chosen bill to the cashier window for payment. Both grids read shared queries of the
 * data module, so a change of the current bill or of the filter is followed by LoadDetails, which
 * binds the lines query to that bill's number. Paying checks the right, the member and the card
 * password first, then copies the lines to the scratch table and replaces the cashier window's
 * bill. Closing the dialog clears the filter and closes both queries.
 */
#include "cashier/credit_bill_window.h"

#include "cashier/card_items_window.h"
#include "cashier/credit_bill_report.h"
#include "cashier/member_identification.h"
#include "cashier/settlement_preparation.h"
#include "cashier/settlement_window.h"
#include "core/card_password_prompt.h"
#include "core/operator_rights.h"
#include "core/scratch_table.h"
#include "core/sentinels.h"
#include "core/unit_row.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "ui_credit_bill_window.h"

namespace {

const QList<int> kListWidths{70, 97, 96, 70, 70, 70, 70, 70, 67, 70};
const QList<int> kLineWidths{
    kHiddenColumn, 60, kHiddenColumn, 90, 60, 60, 60, 60, 120, 120, 60, 60};

Query& CreditBills() { return vexmorDMForm->ADODS_gzd; }
Query& BillLines() { return vexmorDMForm->ADOQ_jzqdcx; }

// L of the credit bill's wristband: the [最低消费] of its unit type, 0 when
// the unit or its type is missing (as for "多个手牌").
double UnitMinimumCharge(const QString& wristband) {
    const UnitRow unit = ReadUnitRow(wristband);
    if (!unit.found) return 0;
    // Unit name and nature together select the type. The query is shared, so it is closed before
    // binding and again once the figure is read.
    Query& type = vexmorDMForm->ADOQ_fjlxxx;
    type.close();
    type.bindText(QStringLiteral("xmmc"), unit.name);
    type.bindText(QStringLiteral("xmxz"), unit.nature);
    type.open();
    const double minimum = type.eof() ? 0 : type.field(QStringLiteral("最低消费")).asDouble();
    type.close();
    return minimum;
}

// The bill's settled lines into [临时结帐单] as stored, in stored order.
void CopySettledLines(const QString& settlementNumber) {
    Query& list = vexmorDMForm->ADODS_tmpjzd;
    list.close();
    ResetScratchTable(QStringLiteral("临时结帐单"), list);
    // A separate query with the lower grid's SQL reads the lines, so the grid's own query keeps
    // its binding and its current row.
    Query lines(vexmorDMForm->mainADOC, BillLines().sql());
    lines.bindText(QStringLiteral("zdh"), settlementNumber);
    lines.open();
    for (; !lines.eof(); lines.next()) {
        const auto v = [&lines](const char* column) {
            return lines.field(QString::fromUtf8(column)).value();
        };
        // The values go in by position, so their order has to follow the scratch table's columns,
        // with 0 in the first.
        list.appendRow({0, v("手牌号"), v("项目编码"), v("消费项目"), v("项目单价"), v("打折比例"),
                        v("消费数量"), v("应收金额"), v("服务生"), v("入帐时间"), v("记帐人")});
    }
    lines.close();
    list.first();
}

// True for stored-value cards and for cards that pay in uses; only the discount card is left out.
bool PaysByMoneyOrUses(const QString& cardKind) { return cardKind != kDiscountCardKind; }

}  // namespace

TgzdjzForm::TgzdjzForm(QWidget* parent) : QDialog(parent), ui(new Ui::TgzdjzForm) {
    ui->setupUi(this);
    BindQueryGrid(ui->DBGrid1, &CreditBills());
    BindQueryGrid(ui->DBGrid2, &BillLines());
    ApplyGridLook(ui->DBGrid1, GridLook::striped());
    ApplyGridLook(ui->DBGrid2, GridLook::striped());
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TgzdjzForm::SpeedButton1Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TgzdjzForm::SpeedButton2Click);
    connect(ui->SpeedButton3, &QToolButton::clicked, this, &TgzdjzForm::SpeedButton3Click);
    connect(ui->SpeedButton4, &QToolButton::clicked, this, &TgzdjzForm::SpeedButton4Click);
    connect(ui->SpeedButton6, &QToolButton::clicked, this, &TgzdjzForm::SpeedButton6Click);
    // The clicked index is dropped: the slots take no argument and work on the current row of the
    // bills query.
    connect(ui->DBGrid1, &QAbstractItemView::clicked, this, &TgzdjzForm::DBGrid1CellClick);
    connect(ui->DBGrid1, &QAbstractItemView::doubleClicked, this, &TgzdjzForm::DBGrid1DblClick);
}

TgzdjzForm::~TgzdjzForm() { delete ui; }

// Redraws from the query as it stands without running it again, so callers open, filter or close
// the query first.
void TgzdjzForm::ShowList() { ReloadQueryGrid(ui->DBGrid1, kListWidths); }

void TgzdjzForm::LoadDetails() {
    Query& lines = BillLines();
    lines.close();
    const Query& bills = CreditBills();
    // Without a current row, as after a search that finds nothing, the key that matches nothing
    // empties the lower grid instead of leaving another bill's lines there.
    lines.bindText(QStringLiteral("zdh"), HasCurrentRow(bills)
                                              ? bills.field(QStringLiteral("帐单号")).asString()
                                              : NoMatchKey);
    lines.open();
    ReloadQueryGrid(ui->DBGrid2, kLineWidths);
}

void TgzdjzForm::OpenCreditBills() {
    ui->Edit1->clear();
    CreditBills().close();
    CreditBills().clearFilter();
    CreditBills().open();
    ShowList();
    LoadDetails();
    PrepareAndShow(this);
}

// Closing and opening runs the query again, which a redraw alone would not do; the lines follow
// because the current row may be a different bill.
void TgzdjzForm::ReopenLists() {
    CreditBills().close();
    CreditBills().open();
    ShowList();
    LoadDetails();
}

void TgzdjzForm::SpeedButton1Click() {
    Query& bills = CreditBills();
    // A new search replaces the previous filter rather than narrowing it.
    bills.clearFilter();
    bills.setFilter(CodeOrNameFilter(QStringLiteral("会员编号"), QStringLiteral("会员姓名"),
                                     ui->Edit1->text()));
    ShowList();
    LoadDetails();
}

void TgzdjzForm::DBGrid1CellClick() { LoadDetails(); }

void TgzdjzForm::DBGrid1DblClick() { SpeedButton2Click(); }

void TgzdjzForm::SpeedButton3Click() {
    CreditBills().clearFilter();
    ShowList();
    LoadDetails();
}

void TgzdjzForm::SpeedButton4Click() {
    if (!GzdreportForm) return;
    GzdreportForm->SetRecordText(QStringLiteral("记录数：") +
                                 QString::number(CreditBills().recordCount()));
    GzdreportForm->Preview(CreditBills());
}

void TgzdjzForm::SpeedButton6Click() { reject(); }

// The exit button and the title bar's close both arrive here through reject(). The grids are
// redrawn after their queries are closed, so that they don't keep rows of closed queries.
void TgzdjzForm::done(int result) {
    CreditBills().clearFilter();
    CreditBills().close();
    BillLines().close();
    ShowList();
    ReloadQueryGrid(ui->DBGrid2);
    QDialog::done(result);
}

// The refusals come first: until the password is confirmed, neither the cashier window's bill nor
// the scratch table has been touched, so an early return leaves both as they were.
void TgzdjzForm::SpeedButton2Click() {
    // The business queries open this list under "挂帐单查询" only; paying a
    // bill needs the console's right, whichever way the list was opened.
    if (!CheckOperatorRight(QStringLiteral("已挂帐单结帐"))) return;
    const Query& bill = CreditBills();
    if (!HasCurrentRow(bill) || !SyjzForm) return;
    const auto text = [&bill](const char* column) {
        return bill.field(QString::fromUtf8(column)).asString();
    };
    const auto amount = [&bill](const char* column) {
        return bill.field(QString::fromUtf8(column)).asDouble();
    };
    const QString memberNumber = text("会员编号");
    const QString settlementNumber = text("帐单号");
    const QString wristband = text("手牌号");
    const double deposit = amount("已收押金");
    const double total = amount("消费金额");
    const double reduction = amount("优惠金额");

    // Without its member the bill would go over with the labels of the
    // previous use of the cashier window; a card that pays in money or uses
    // is spent only with its password.
    Query member(vexmorDMForm->mainADOC,
                 QStringLiteral("select * from [会员信息] where [会员编号]=:hybh order by rowid"));
    member.bindText(QStringLiteral("hybh"), memberNumber);
    member.open();
    if (member.eof()) {
        ShowPrompt(QStringLiteral("该会员编号或联系电话不存在！"), PromptKind::Warning,
                   kPromptCaption, this);
        return;
    }
    // The card is copied out of the row, so the query can be closed before the password prompt
    // opens.
    const TillMemberCard card = ReadTillMemberCard(member);
    member.close();
    const QString& cardKind = card.kind;
    // A discount card goes through without its password. Another card with a password is refused
    // when the prompt is cancelled or when no prompt is installed.
    if (PaysByMoneyOrUses(cardKind) && !card.password.isEmpty() &&
        (!PasswordPrompt || !PasswordPrompt->ConfirmCardPassword(card.password)))
        return;

    TsyjzForm& window = *SyjzForm;
    const double minimum = UnitMinimumCharge(wristband);
    // With 500 consumed, 100 deposit and 50 reduction, 350 is due; the list title still shows 500.
    const double due = total - deposit - reduction;

    // The credit bill as stored, its member's card as it is now; nothing
    // ticked, no signing discount yet.
    SettlementBill handed;
    handed.due = due;
    handed.received = due;
    handed.listTitleSum = total;
    handed.wideListTitle = true;
    SetBillMember(handed, memberNumber, card);
    // The level's rate is only carried along as a figure here; the stored amounts are not priced
    // again.
    handed.rate = ReadMemberLevel(card.level).goodsRate;
    handed.number = settlementNumber;
    handed.shownWristband = wristband;
    handed.minimum = minimum;
    handed.total = total;
    handed.listSum = due;
    handed.deposits = deposit;
    handed.discount = reduction;
    // Assigning a whole new bill also puts the signer, status box, remark and change of the
    // previous bill back to their defaults.
    window.Bill = handed;

    CopySettledLines(settlementNumber);
    window.SetUpList();

    // These rates belong to the window and not to the bill, so the assignment above does not reset
    // them.
    window.GoodsDiscountRate = 1;
    window.RoomDiscountRate = 1;
    window.setWindowTitle(QStringLiteral("挂账单结账（结账单号：") + settlementNumber +
                          QStringLiteral("）"));
    window.CreditBillMode = true;
    window.ShowBill();
    window.HideSidePanels();
    window.WristbandNumber = wristband;
    window.SettleMode = SettleScope::OneBill;

    // A card that pays in uses chooses its lines first; once confirmed, the
    // combined payment settles the bill and the cashier window stays closed.
    if (PaysInUses(cardKind) && ChooseCardItems(window, cardKind, true)) return;
    PrepareAndShow(&window);
}
