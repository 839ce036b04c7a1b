/*
 * Books items on one wristband and corrects lines already booked. A pick in the goods grid or the
 * tree only fills the three Selected fields; BitBtn1Click then reads them with the typed quantity,
 * makes its checks and writes the booking in one transaction. Refund, comp and transfer start from
 * the current row of the lines grid through CorrectableLine. Both grids read lists of the data
 * module, which PrepareFor opens and CloseLists closes on leaving; the lines are reopened after a
 * change. PrepareFor has to run before each showing, because the window object is reused.
 */
#include "frontdesk/consumption_window.h"

#include <QCloseEvent>
#include <QHash>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>

#include "core/board.h"
#include "core/board_link.h"
#include "core/money.h"
#include "core/open_bill.h"
#include "core/unit_row.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "frontdesk/arrival_pick.h"
#include "frontdesk/consumption_booking.h"
#include "frontdesk/consumption_rules.h"
#include "frontdesk/consumption_slip.h"
#include "frontdesk/line_corrections.h"
#include "frontdesk/line_move.h"
#include "frontdesk/line_refund.h"
#include "frontdesk/technician_choice.h"
#include "platform/data/query.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/modal.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/numeric_text.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "platform/ui/tree_nodes.h"
#include "ui_consumption_window.h"

namespace {

// [项目编码], [项目类别], [项目名称], [单价], [当前库存].
const QList<int> kGoodsWidths{50, kHiddenColumn, 90, 50, 50};
// [编号], [手牌号], [项目编码], [消费项目], [单价], [打折比例], [数量], [金额],
// [消费时间], [服务生], [记帐人], [计费方式].
const QList<int> kLineWidths{kHiddenColumn, 50, kHiddenColumn, 90, 40, 50, 40, 40, 120, 50, 50,
                             kHiddenColumn};
const QString kReservedState = QStringLiteral("预订");

TvexmorDMForm& Dm() { return *vexmorDMForm; }
Query& GoodsList() { return Dm().ADODS_xmqd; }
Query& Lines() { return Dm().ADOQ_gkxf; }

// Can run more than once for one closing, so it must work on lists that are closed already. The
// grids are reloaded last to drop the rows they still show.
void CloseLists(QTableView* goodsGrid, QTableView* lineGrid) {
    GoodsList().clearFilter();
    GoodsList().close();
    Lines().close();
    ReloadQueryGrid(goodsGrid, kGoodsWidths);
    ReloadQueryGrid(lineGrid, kLineWidths);
}

}  // namespace

TzjxfForm::TzjxfForm(QWidget* parent) : QDialog(parent), ui(new Ui::TzjxfForm) {
    ui->setupUi(this);
    FilterNumericKey(ui->Edit2, NumericKind::Money, kNotANumberText);

    BindQueryGrid(ui->DBGrid1, &GoodsList());
    if (auto* delegate = qobject_cast<GridLookDelegate*>(ui->DBGrid1->itemDelegate())) {
        delegate->setLook(GridLook::striped());
    }
    BindQueryGrid(ui->DBGrid2, &Lines());
    GridLook lineLook = GridLook::striped();
    lineLook.selectedText = QColor(50, 50, 50);
    // The colour is looked up in the shared list when it is asked for. The list may be closed or
    // shorter by then, hence the checks on the column and the row, which answer with an invalid
    // QColor. Quantity -1 gives red, 0 or 2 gives black.
    lineLook.rowTextColor = [](int row) {
        Query& lines = Lines();
        const int quantity = lines.fieldIndex(QStringLiteral("数量"));
        if (quantity < 0 || row >= lines.recordCount()) return QColor();
        return lines.fieldAt(row, quantity).asDouble() < 0 ? QColor(Qt::red) : QColor(Qt::black);
    };
    if (auto* delegate = qobject_cast<GridLookDelegate*>(ui->DBGrid2->itemDelegate())) {
        delegate->setLook(lineLook);
    }
    EnterMovesFocus(this);

    connect(ui->DBGrid1, &QTableView::clicked, this, &TzjxfForm::DBGrid1CellClick);
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TzjxfForm::DBGrid1DblClick);
    connect(ui->TreeView1, &QTreeWidget::itemPressed, this,
            [this](QTreeWidgetItem* node) { TreeView1MouseDown(node); });
    connect(ui->TreeView1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* node) { TreeView1DblClick(node); });
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TzjxfForm::Edit1Change);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TzjxfForm::BitBtn1Click);
    connect(ui->BitBtn7, &QPushButton::clicked, this, &TzjxfForm::BitBtn7Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TzjxfForm::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TzjxfForm::BitBtn3Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TzjxfForm::BitBtn5Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TzjxfForm::BitBtn4Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &TzjxfForm::BitBtn6Click);
    // Escape ends the dialog without a close event.
    connect(this, &QDialog::finished, this, [this] { CloseLists(ui->DBGrid1, ui->DBGrid2); });
}

TzjxfForm::~TzjxfForm() { delete ui; }

namespace {

// The query takes its bill and wristband as parameters, so it is closed, bound and opened anew;
// this is also how the grid comes to show lines just written.
void ReopenLines(QTableView* grid, const QString& bill, const QString& wristband) {
    Query& lines = Lines();
    lines.close();
    lines.bindText(QStringLiteral("zdh"), bill);
    lines.bindText(QStringLiteral("sph"), wristband);
    lines.open();
    ReloadQueryGrid(grid, kLineWidths);
}

// The root "全部商品", one node per category as stored, under each its goods
// as stored.
void RebuildGoodsTree(QTreeWidget* tree) {
    tree->clear();
    const QIcon icon = TreeNodeIcon(tree);
    QTreeWidgetItem* root = NewTreeNode(QStringLiteral("全部商品"), icon);
    tree->addTopLevelItem(root);
    // Maps the case-folded category name to its node. If two names differ only in case, both nodes
    // are shown, but the later one replaces the earlier here and receives the goods.
    QHash<QString, QTreeWidgetItem*> categories;
    {
        Query q(Dm().mainADOC, QStringLiteral("select [商品类别] from [商品类别] order by rowid"));
        q.open();
        for (; !q.eof(); q.next()) {
            const QString category = q.field(0).asString();
            QTreeWidgetItem* node = NewTreeNode(category, icon);
            root->addChild(node);
            // Categories compare without regard to case, as the goods' column does.
            categories.insert(category.toCaseFolded(), node);
        }
    }
    Query goods(Dm().mainADOC,
                QStringLiteral("select [项目编码],[项目名称],[预设单价],[项目类别] from [商品信息] "
                               "order by rowid"));
    goods.open();
    for (; !goods.eof(); goods.next()) {
        QTreeWidgetItem* category = categories.value(goods.field(3).asString().toCaseFolded());
        // Goods of a category that has no node are left out of the tree.
        if (!category) continue;
        category->addChild(
            NewTreeNode(GoodsLeafText(goods.field(0).asString(), goods.field(1).asString(),
                                      goods.field(2).asDouble()),
                        icon));
    }
    root->setExpanded(true);
}

}  // namespace

// The window is reused, so whatever the last guest left behind is reset here: selection, filter,
// search text, quantity, bill and the list of new bookings that the slip prints.
void TzjxfForm::PrepareFor(const QString& wristband) {
    SelectedItemCode.clear();
    SelectedItemName.clear();
    SelectedItemPrice = 0;

    Query& goods = GoodsList();
    goods.close();
    goods.clearFilter();
    goods.open();
    ReloadQueryGrid(ui->DBGrid1, kGoodsWidths);
    RebuildGoodsTree(ui->TreeView1);

    const QString bill = OpenBillOfWristband(wristband);
    ReopenLines(ui->DBGrid2, bill, wristband);

    ui->Edit1->clear();
    ui->Edit2->setText(QStringLiteral("1"));
    ui->Label3->setText(wristband);
    ui->Panel4->setText(wristband + QStringLiteral("  消费清单"));
    ChangeQuery(QStringLiteral("delete from [新增消费]")).exec();

    BillNumber = bill;
    WristbandNumber = wristband;
    ui->PageControl1->setCurrentIndex(0);
}

// The selection is cleared first, so a click that finds no row leaves nothing to book rather than
// the item picked before.
void TzjxfForm::DBGrid1CellClick(const QModelIndex& index) {
    SelectedItemCode.clear();
    SelectedItemName.clear();
    SelectedItemPrice = 0;
    Query& goods = GoodsList();
    if (!HasCurrentRow(goods)) return;
    // Grid rows count from 0 and records from 1: the top row, 0, moves to record 1.
    if (index.isValid()) goods.moveTo(index.row() + 1);
    SelectedItemCode = goods.field(QStringLiteral("项目编码")).asString();
    SelectedItemName = goods.field(QStringLiteral("项目名称")).asString();
    SelectedItemPrice = PickedItemPrice(SelectedItemCode, SelectedItemName,
                                        goods.field(QStringLiteral("单价")).asDouble());
}

// Qt sends clicked for the first click of a double click, so DBGrid1CellClick has already set the
// selection that BitBtn1Click books.
void TzjxfForm::DBGrid1DblClick(const QModelIndex& index) {
    if (!index.isValid() || !HasCurrentRow(GoodsList())) return;
    BitBtn1Click();
}

void TzjxfForm::TreeView1MouseDown(QTreeWidgetItem* node) {
    SelectedItemCode.clear();
    SelectedItemName.clear();
    SelectedItemPrice = 0;
    // A category without goods has no children either and passes this test; ParseGoodsLeaf then
    // gives nothing, as a category's text has no "￥".
    if (!node || node->childCount() > 0) return;
    // Everything is read back from the node's text: "A01:茶 ￥12.00" gives code A01, name 茶 and
    // price 12, and PickedItemPrice then settles the price to book.
    const std::optional<GoodsLeaf> leaf = ParseGoodsLeaf(node->text(0));
    if (!leaf) return;
    SelectedItemCode = leaf->code;
    SelectedItemName = leaf->name;
    SelectedItemPrice = PickedItemPrice(leaf->code, leaf->name, leaf->price);
}

// An empty category gets through to BitBtn1Click, but the press before it has cleared the
// selection, so it only brings up the prompt to choose an item.
void TzjxfForm::TreeView1DblClick(QTreeWidgetItem* node) {
    if (!node || node->childCount() > 0) return;
    BitBtn1Click();
}

void TzjxfForm::Edit1Change(const QString& text) {
    Query& goods = GoodsList();
    if (!goods.isOpen()) return;
    goods.setFilter(CodeOrNameFilter(QStringLiteral("项目编码"), QStringLiteral("项目名称"), text));
    ReloadQueryGrid(ui->DBGrid1, kGoodsWidths);
}

// Works in three stages: the checks and the arrival pick, then the writes in one transaction, then
// the reload of the lines. A new check that can refuse belongs before the guard, so that a refusal
// has nothing to undo.
void TzjxfForm::BitBtn1Click() {
    if (SelectedItemCode.isEmpty()) {
        ShowPrompt(QStringLiteral("请点击选择消费商品！"), PromptKind::Warning);
        return;
    }
    if (ui->Edit2->text().isEmpty()) ui->Edit2->setText(QStringLiteral("0"));
    const std::optional<double> typed = ParseQuantityText(ui->Edit2->text());
    if (!typed) {
        ShowPrompt(QStringLiteral("请输入有效的数值！"), PromptKind::Warning);
        return;
    }
    const double quantity = *typed;
    // A line whose amount no money field can hold is no booking.
    if (!IsValidAmount(RoundToCents(quantity * SelectedItemPrice), AmountSign::MayBeNegative)) {
        ShowPrompt(kNotANumberText, PromptKind::Warning);
        return;
    }
    const ItemFacts item = ReadItemFacts(SelectedItemCode);
    const RoomItemFacts room = ReadRoomItemFacts(item.category);
    // The category makes an item a room item; the name tells whether it stands for a particular
    // room: for "301包间" RoomNumberOfItem gives "301". An item of a room category without the
    // suffix is charged as a room but occupies none.
    const bool takesRoom = room.isRoom && ContainsRoomSuffix(SelectedItemName);
    const QString roomNumber = RoomNumberOfItem(SelectedItemName);

    // Stays empty unless the room is reserved. The picked reservations are only remembered here
    // and deleted inside the transaction, so they survive a booking that is refused or cancelled.
    QList<qint64> arrivals;
    if (takesRoom && ReadUnitRow(roomNumber).state == kReservedState)
        arrivals = RunArrivalPick(XzydbkForm, roomNumber);
    if (room.isRoom) {
        const QString holder = LineHolder(SelectedItemName);
        if (!holder.isEmpty()) {
            ShowPrompt(QStringLiteral("此包间已被") + holder + QStringLiteral("占用！\n") +
                           QStringLiteral("若要向此房间追加手牌请在该房间操作！"),
                       PromptKind::Warning);
            return;
        }
    }

    // The same rounding as in the check above, so the amount written is the one that was tested: 3
    // at 12.50 give 37.50.
    const double amount = RoundToCents(quantity * SelectedItemPrice);
    // One save: the technician choice's writes nest inside, so a cancelled
    // choice or a failure anywhere leaves nothing behind.
    TransactionGuard guard(Dm().mainADOC);
    DeletePickedReservations(arrivals);
    if (item.needsTechnician) {
        XzjsForm->PrepareForItem(SelectedItemName);
        // The choice window is reused and may still hold 1 from an earlier booking, which would
        // pass for a confirmation if this one is cancelled.
        XzjsForm->Confirmed = 0;
        XzjsForm->WristbandNumber = WristbandNumber;
        XzjsForm->ItemCategory = item.category;
        XzjsForm->ItemCode = SelectedItemCode;
        XzjsForm->BillNumber = BillNumber;
        XzjsForm->BillingMethod = item.billingMode;
        XzjsForm->Quantity = quantity;
        XzjsForm->UnitPrice = SelectedItemPrice;
        XzjsForm->ChangeMode = false;
        PrepareAndShow(XzjsForm);
        // Leaves with the guard uncommitted, which also brings back the reservations deleted
        // above.
        if (XzjsForm->Confirmed != 1) return;
    }
    if (room.isRoom) {
        if (room.freeTicket) CompWristbandTickets(BillNumber, WristbandNumber);
        BookMinimumChargeLine(BillNumber, WristbandNumber, room.minimumCharge);
        if (ContainsRoomSuffix(SelectedItemName)) OccupyRoom(roomNumber, WristbandNumber);
    }
    // For a technician item the choice window was given the bill, item, quantity and price and
    // does the writing itself, so a second line must not be added here.
    if (!item.needsTechnician) {
        if (item.category == kPackageCategory)
            BookPackageContents(BillNumber, WristbandNumber, SelectedItemCode, quantity);
        ConsumptionLine line;
        line.bill = BillNumber;
        line.wristband = WristbandNumber;
        line.code = SelectedItemCode;
        line.item = SelectedItemName;
        line.price = SelectedItemPrice;
        line.quantity = quantity;
        line.amount = amount;
        line.billingMode = item.billingMode;
        InsertConsumptionLine(line);
    }
    // Recorded for both kinds of item, since the slip prints this list and not the lines grid.
    RecordNewConsumption(BillNumber, WristbandNumber, SelectedItemName, SelectedItemPrice, quantity,
                         amount, QStringLiteral("*"));
    // Has to come after the lines are written, or the total would miss them.
    RecalcWristbandTotal(BillNumber, WristbandNumber);
    RefreshBoardDetailAfterCommit();
    guard.commit();
    ReopenLines(ui->DBGrid2, BillNumber, WristbandNumber);
}

void TzjxfForm::BitBtn7Click() { BitBtn1Click(); }

namespace {

// The selected line of the lines grid.
BookedLine SelectedLine() {
    Query& lines = Lines();
    // The list has no bill column, so the bill stays unset here and CorrectableLine fills it in.
    // The caller must have checked that there is a current row.
    BookedLine line;
    line.id = lines.field(QStringLiteral("编号")).asInt();
    line.wristband = lines.field(QStringLiteral("手牌号")).asString();
    line.code = lines.field(QStringLiteral("项目编码")).asString();
    line.item = lines.field(QStringLiteral("消费项目")).asString();
    line.price = lines.field(QStringLiteral("单价")).asDouble();
    line.quantity = lines.field(QStringLiteral("数量")).asDouble();
    line.technician = lines.field(QStringLiteral("服务生")).asString();
    line.billingMode = lines.field(QStringLiteral("计费方式")).asString();
    return line;
}

// The checks every correction starts with: a line selected, and not one
// that holds a room or the minimum charge.
std::optional<BookedLine> CorrectableLine(const QString& bill, const QString& refusal) {
    // Without a current row nothing is said, while a refused line brings up the caller's text;
    // both give nothing, so callers just return.
    if (!HasCurrentRow(Lines())) return std::nullopt;
    BookedLine line = SelectedLine();
    line.bill = bill;
    if (LineTakesNoCorrection(line.item)) {
        ShowPrompt(refusal, PromptKind::Warning);
        return std::nullopt;
    }
    return line;
}

}  // namespace

void TzjxfForm::BitBtn2Click() {
    const std::optional<BookedLine> line =
        CorrectableLine(BillNumber, QStringLiteral("此消费项目不能退单！"));
    if (!line || line->quantity <= 0) return;
    GktcForm->BillNumber = BillNumber;
    GktcForm->WristbandNumber = line->wristband;
    GktcForm->ItemCode = line->code;
    GktcForm->ItemName = line->item;
    GktcForm->TechnicianName = line->technician;
    GktcForm->BillingMethod = line->billingMode;
    GktcForm->UnitPrice = line->price;
    // Not the line's own quantity: RefundableQuantity works out how much can be given back.
    GktcForm->RowQuantity = RefundableQuantity(*line);
    GktcForm->RowId = line->id;
    GktcForm->Prepare();
    if (PrepareAndShow(GktcForm) == QDialog::Accepted)
        ReopenLines(ui->DBGrid2, BillNumber, WristbandNumber);
}

void TzjxfForm::BitBtn3Click() {
    const std::optional<BookedLine> line =
        CorrectableLine(BillNumber, QStringLiteral("此消费项目不能赠单！"));
    if (!line) return;
    if (line->quantity < 0) {
        ShowPrompt(QStringLiteral("此消费项目已经退单！"), PromptKind::Warning);
        return;
    }
    if (line->item.contains(kCompSuffix)) {
        ShowPrompt(QStringLiteral("此消费项目已经赠送！"), PromptKind::Warning);
        return;
    }
    // Goes by name, not by row: once the wristband has a line named as this item plus
    // kRefundSuffix, no line of that name can be comped, even one that was not refunded itself.
    if (WristbandHasLineNamed(BillNumber, line->wristband, line->item + kRefundSuffix)) {
        ShowPrompt(QStringLiteral("此消费项目已经退单！"), PromptKind::Error);
        return;
    }
    if (!ShowPrompt(QStringLiteral("赠送此消费项目吗？"), PromptKind::Question)) return;
    CompLine(*line);
    ReopenLines(ui->DBGrid2, BillNumber, WristbandNumber);
}

void TzjxfForm::BitBtn5Click() {
    const std::optional<BookedLine> line =
        CorrectableLine(BillNumber, QStringLiteral("此消费项目不能转单！"));
    if (!line) return;
    if (line->item.contains(kRefundSuffix)) {
        ShowPrompt(QStringLiteral("执行过退单操作的项目不能转单！"), PromptKind::Warning);
        return;
    }
    // SelectedLine does not copy the amount, so it is read from the list, whose current row is
    // still the line just checked.
    const double amount = Lines().field(QStringLiteral("金额")).asDouble();
    XfzdForm->BillNumber = BillNumber;
    XfzdForm->RowId = line->id;
    XfzdForm->Prepare(line->wristband, line->item, amount);
    if (PrepareAndShow(XfzdForm) == QDialog::Accepted)
        ReopenLines(ui->DBGrid2, BillNumber, WristbandNumber);
}

// The list is reopened for each print, so bookings made since the last one are included. Printing
// does not empty it, so a second print repeats what the first one showed.
void TzjxfForm::BitBtn4Click() {
    Query& bookings = Dm().ADODS_xzxf;
    bookings.close();
    bookings.open();
    if (bookings.recordCount() == 0) {
        bookings.close();
        ShowPrompt(QStringLiteral("本次消费项目为空！"), PromptKind::Warning);
        return;
    }
    XfdjreportForm->Preview(bookings, WristbandNumber);
    bookings.close();
}

// close() leads to closeEvent and, through QDialog, to the finished signal, so CloseLists runs
// again after this call.
void TzjxfForm::BitBtn6Click() {
    CloseLists(ui->DBGrid1, ui->DBGrid2);
    close();
}

void TzjxfForm::closeEvent(QCloseEvent* event) {
    CloseLists(ui->DBGrid1, ui->DBGrid2);
    QDialog::closeEvent(event);
}

void OpenConsumptionWindow(TzjxfForm* window, const QString& wristband) {
    window->PrepareFor(wristband);
    PrepareAndShow(window);
}
