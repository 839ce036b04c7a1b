/*
 * Lets the cashier choose which bill lines a card pays in uses, and checks that the card has
 * enough of them. ChooseCardItems drives it: FillCardItems copies the payable lines into a scratch
 * table and yields the card mode, the window is laid out for that mode and shown, and the result
 * is read from its public fields once it has closed. The grid, the filling and the ticking share
 * one dataset of the data module, while the checks and the sum query the table itself. The mode
 * decides the columns shown, whether ticks may change and which check confirmation runs.
 */
#include "cashier/card_items_window.h"

#include <QSet>
#include <QTableView>
#include <algorithm>
#include <climits>
#include <cmath>

#include "cashier/card_uses.h"
#include "cashier/combined_payment_window.h"
#include "cashier/settlement_bill.h"
#include "cashier/settlement_window.h"
#include "core/money.h"
#include "core/scratch_table.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "ui_card_items_window.h"

namespace {

const QString kTicked = QStringLiteral("选中");
const QString kBathFeeCard = QStringLiteral("浴资卡");
const QString kByActualUse = QStringLiteral("按实际消费");
const QString kRefusal = QStringLiteral("此卡余额不足，刷卡失败！");

// Items a bath-fee card pays.
const QSet<QString> kBathFeeItems{QStringLiteral("002"), QStringLiteral("003")};

// The widths follow the order of the nine values FillCardItems appends to a row: tick, wristband,
// item code, item name, price, discounted price, quantity, amount, line number. A change to one
// order needs the same change in the other, and the tick must stay column 0 for DBGrid1CellClick.
struct ModeLayout {
    QList<int> widths;
    int gridHeight;
    bool noteShown;
    QString caption;
};

ModeLayout LayoutOf(CardUse cardMode) {
    const int h = kHiddenColumn;
    switch (cardMode) {
        case CardUse::BathFee:
            return {{50, 65, h, 110, 65, 65, 65, h, h},
                    250,
                    true,
                    QStringLiteral("预结帐单中的浴资消费项目")};
        case CardUse::CountByActualUse:
            return {{50, 65, h, 110, 65, 65, 65, h, h},
                    250,
                    true,
                    QStringLiteral("预结帐单中的计次卡消费项目")};
        // The tick column is hidden here because DBGrid1CellClick changes no tick in this mode:
        // every listed line stays chosen.
        default:
            return {{h, 75, h, 120, 75, 75, 75, h, h},
                    272,
                    false,
                    QStringLiteral("预结帐单中的计次卡消费项目")};
    }
}

Query& CardItems() { return vexmorDMForm->ADODS_tmpjcjzd; }

// The whole number of a quantity or count, cut towards zero.
qint64 Whole(double x) { return static_cast<qint64>(std::trunc(x)); }

// The sum of [消费金额] over the ticked rows; 0 for none.
double TickedAmount() {
    Query& q =
        ChangeQuery(QStringLiteral("select sum([消费金额]) from [临时计次结帐单] where [选中]<>0"));
    q.open();
    const double sum = q.eof() ? 0 : q.field(0).asDouble();
    q.close();
    return sum;
}

// Mode 2: every ticked item's quantity within the member's uses of it.
bool ItemCountsSuffice(const QString& member) {
    // Quantities are summed per item before the comparison, so two lines of the same item can't
    // each pass on the same uses: quantities 2 and 1 need 3 uses. The cut to a whole number comes
    // after the sum, so 1.5 and 1.5 also need 3.
    Query items(vexmorDMForm->mainADOC,
                QStringLiteral("select [项目编码],sum([消费数量]) from [临时计次结帐单] where "
                               "[选中]<>0 group by [项目编码]"));
    items.open();
    for (; !items.eof(); items.next()) {
        if (Whole(items.field(1).asDouble()) > ItemUsesLeft(member, items.field(0).asString()))
            return false;
    }
    return true;
}

// Mode 3: every item of the card is charged the largest per-item quantity m,
// so the card's total needs k × m for its k items.
bool TotalCountSuffices(const QString& member, int remaining) {
    // With 3 items on the card and a largest quantity of 2 the card needs 6 uses, so 5 remaining
    // are refused. The items counted are those the member holds, not just those on the bill.
    Query& count = ChangeQuery(
        QStringLiteral("select count([充值项目]) from [会员计次信息] where [会员编号]=:hybh"));
    count.bindText(QStringLiteral("hybh"), member);
    count.open();
    const double k = count.eof() ? 0 : count.field(0).asDouble();
    count.close();
    const double m = LargestItemQuantity();
    return k * m <= remaining;
}

// The deduction type of a count card: "按实际消费" unless its type row says
// otherwise.
QString DeductionType(const QString& cardKind) {
    // If several rows carry the card's name, the one with the lowest rowid decides.
    Query& q = ChangeQuery(
        QStringLiteral("select [扣除类型] from [计次卡类型] where [卡名称]=:kmc order by rowid"));
    q.bindText(QStringLiteral("kmc"), cardKind);
    q.open();
    const QString type = q.eof() ? kByActualUse : q.field(0).asString();
    q.close();
    return type;
}

QSet<QString> CountCardItems(const QString& cardKind) {
    Query& q = vexmorDMForm->ADOQ_jckmcxx;
    // The query belongs to the data module and may still be open from an earlier use, so it is
    // closed before the new card kind is bound.
    q.close();
    q.bindText(QStringLiteral("kmc"), cardKind);
    q.open();
    QSet<QString> items;
    // Codes are kept in lower case because FillCardItems looks them up in lower case; both sides
    // must fold alike or items go unmatched.
    for (; !q.eof(); q.next()) items.insert(q.field(0).asString().toLower());
    q.close();
    return items;
}

// [临时计次结帐单] refilled with the lines of [临时结帐单] (in table order)
// whose item the card pays; the card mode.
CardUse FillCardItems(const QString& cardKind) {
    Query& rows = CardItems();
    rows.close();
    ResetScratchTable(QStringLiteral("临时计次结帐单"), rows);
    // Mode and item set start as those of a bath-fee card; any other kind replaces both, so the
    // two always belong together.
    CardUse mode = CardUse::BathFee;
    QSet<QString> paid = kBathFeeItems;
    if (cardKind != kBathFeeCard) {
        mode = DeductionType(cardKind) == kByActualUse ? CardUse::CountByActualUse
                                                       : CardUse::CountOnEveryItem;
        paid = CountCardItems(cardKind);
    }
    Query lines(vexmorDMForm->mainADOC,
                QStringLiteral("select * from [临时结帐单] order by rowid"));
    lines.open();
    for (; !lines.eof(); lines.next()) {
        const QString code = lines.field(QStringLiteral("项目编码")).asString();
        if (!paid.contains(code.toLower())) continue;
        const double price = lines.field(QStringLiteral("项目单价")).asDouble();
        const double rate = lines.field(QStringLiteral("打折比例")).asDouble();
        // Each line starts ticked. The discounted price is worked out here, a price of 30 at a
        // rate of 0.8 giving 24, while the amount is copied from the bill line and not
        // recalculated.
        rows.appendRow({true, lines.field(QStringLiteral("手牌号")).value(), code,
                        lines.field(QStringLiteral("消费项目")).value(), price,
                        FormatMoney(price * rate),
                        lines.field(QStringLiteral("消费数量")).asDouble(),
                        lines.field(QStringLiteral("消费金额")).asDouble(),
                        lines.field(QStringLiteral("编号")).value()});
    }
    lines.close();
    rows.first();
    return mode;
}

}  // namespace

TjcjzdForm::TjcjzdForm(QWidget* parent) : QDialog(parent), ui(new Ui::TjcjzdForm) {
    ui->setupUi(this);
    BindQueryGrid(ui->DBGrid1, &CardItems());
    GridLook look;
    look.checkColumns = {0};
    if (auto* delegate = qobject_cast<GridLookDelegate*>(ui->DBGrid1->itemDelegate())) {
        delegate->setLook(look);
    }
    connect(ui->DBGrid1, &QTableView::clicked, this, &TjcjzdForm::DBGrid1CellClick);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TjcjzdForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TjcjzdForm::BitBtn2Click);
    FormCreate();
}

TjcjzdForm::~TjcjzdForm() { delete ui; }

void TjcjzdForm::FormCreate() {
    Confirmed = 0;
    CardMode = CardUse::None;
    RemainingCount = 0;
    CardAmount = 0;
}

// CardMode must be set before this call, and the dataset filled, since the grid is reloaded from
// it here.
void TjcjzdForm::LayOutForCardMode() {
    const ModeLayout layout = LayoutOf(CardMode);
    QRect grid = ui->DBGrid1->geometry();
    grid.setHeight(layout.gridHeight);
    ui->DBGrid1->setGeometry(grid);
    ReloadQueryGrid(ui->DBGrid1, layout.widths);
    CenterTitles(ui->DBGrid1);
    ui->Label1->setVisible(layout.noteShown);
    setWindowTitle(layout.caption);
}

void TjcjzdForm::DBGrid1CellClick(const QModelIndex& index) {
    // Ticks may change only where the chosen lines decide the charge; a card charged on every item
    // keeps them all.
    if (CardMode != CardUse::BathFee && CardMode != CardUse::CountByActualUse) return;
    Query& rows = CardItems();
    if (!index.isValid() || index.column() != 0 || !HasCurrentRow(rows)) return;
    // Grid rows count from 0 and the dataset's records from 1, so a click on grid row 0 moves to
    // record 1.
    rows.moveTo(index.row() + 1);
    rows.edit();
    rows.setField(kTicked, !rows.field(kTicked).asBool());
    // The checks and TickedAmount read the table with queries of their own, so a toggle has to be
    // posted before confirmation can see it.
    rows.post();
    ReloadQueryGrid(ui->DBGrid1, LayoutOf(CardMode).widths);
}

// Each mode has its own measure: the ticked quantity against the balance shown, each item against
// the member's uses of it, or the whole card against the balance. A refusal leaves the window open
// with its ticks, so the cashier can choose fewer lines or cancel. Nothing is debited here.
void TjcjzdForm::BitBtn1Click() {
    bool enough = true;
    if (CardMode == CardUse::BathFee) {
        enough = RemainingCount >= TickedCardQuantity();
    } else if (CardMode == CardUse::CountByActualUse) {
        enough = ItemCountsSuffice(MemberNumber);
    } else if (CardMode == CardUse::CountOnEveryItem) {
        enough = TotalCountSuffices(MemberNumber, RemainingCount);
    }
    if (!enough) {
        ShowPrompt(kRefusal, PromptKind::Warning, kPromptCaption, this);
        return;
    }
    CardAmount = TickedAmount();
    Confirmed = 1;
    accept();
}

void TjcjzdForm::BitBtn2Click() { reject(); }

// accept and reject both end here, as does closing the window. The reload after the close keeps
// the grid from showing rows of a dataset no longer open.
void TjcjzdForm::done(int result) {
    CardItems().close();
    ReloadQueryGrid(ui->DBGrid1, LayoutOf(CardMode).widths);
    QDialog::done(result);
}

// This tests by exclusion, so a kind unknown to the program counts as paying in uses, and
// DeductionType falls back to its default for it.
bool PaysInUses(const QString& cardKind) {
    return cardKind != kDiscountCardKind && cardKind != kStoredValueCardKind;
}

int WholeCount(double count) {
    if (!std::isfinite(count)) return 0;
    // Clamping comes before the cast because converting a double outside the range of int is
    // undefined. So 3.9 gives 3, -3.9 gives -3 and 1e12 gives INT_MAX, while infinity and NaN have
    // already returned 0.
    return static_cast<int>(std::clamp(std::trunc(count), double(INT_MIN), double(INT_MAX)));
}

bool ChooseCardItems(TsyjzForm& settlement, const QString& cardKind, bool creditBillMode) {
    TjcjzdForm* window = settlement.JcjzdForm;
    if (!window) return false;
    window->CardMode = FillCardItems(cardKind);
    window->LayOutForCardMode();
    window->CardAmount = 0;
    // The window outlives a single choice, so the last result is cleared; otherwise a cancel after
    // an earlier confirmation would still read as confirmed.
    window->Confirmed = 0;
    window->RemainingCount = WholeCount(settlement.Bill.shownBalance());
    window->MemberNumber = settlement.Bill.memberNumber();
    PrepareAndShow(window);
    // Confirmed, not the dialog's result, tells the outcome: it is 1 only after BitBtn1Click found
    // enough uses.
    if (window->Confirmed != 1) return false;
    if (settlement.LhjzForm)
        settlement.LhjzForm->OpenAfterCardChoice(window->CardMode, window->CardAmount,
                                                 creditBillMode);
    return true;
}
