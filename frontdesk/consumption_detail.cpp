/*
 * Fills a tree with occupied units and shows the consumption lines of one wristband from it.
 * PrepareForWristband and PrepareForRoom build the tree and the starting state, and their result
 * decides whether the window is shown at all. Clicks on a leaf and numbers typed in Edit1 then go
 * through ShowWristband, which reopens the shared line query behind the grid. The same open query
 * feeds the printed report, and it is closed when the dialog ends. After each reopening or closing
 * the grid has to be reloaded to follow the query.
 */
#include "frontdesk/consumption_detail.h"

#include <QCloseEvent>
#include <QTreeWidget>

#include "core/board.h"
#include "core/money.h"
#include "core/room_line.h"
#include "core/sentinels.h"
#include "db/data_module.h"
#include "frontdesk/consumption_booking.h"
#include "frontdesk/consumption_detail_report.h"
#include "platform/data/query.h"
#include "platform/ui/modal.h"
#include "platform/ui/query_grid.h"
#include "platform/ui/tree_nodes.h"
#include "ui_consumption_detail.h"

namespace {

// [手牌号], [消费项目], [项目单价], [打折比例], [消费数量], [消费金额], [消费时间],
// [服务生], [记帐人].
const QList<int> kWidths{70, 90, 60, 60, 60, 60, 120, 60, 60};
const QString kRoomSuffix = QStringLiteral("包间");

Connection& Db() { return vexmorDMForm->mainADOC; }
Query& Lines() { return vexmorDMForm->ADOQ_xfmx; }

// Reads the first row without testing for one, so the statement must be an aggregate such as
// count, which yields a row even for an empty table.
qint64 CountOf(const QString& sql) {
    Query q(Db(), sql);
    q.open();
    return q.field(0).asInt();
}

// The room of the wristband's first line whose name ends in "包间"; "无".
QString RoomOfLines(const QString& bill, const QString& wristband) {
    Query q(Db(), QStringLiteral("select [消费项目] from [顾客消费] where [帐单号]=:zdh and "
                                 "[手牌号]=:sph order by rowid"));
    q.bindText(QStringLiteral("zdh"), bill);
    q.bindText(QStringLiteral("sph"), wristband);
    for (q.open(); !q.eof(); q.next()) {
        const QString item = q.field(0).asString();
        // The suffix is cut off, so "305包间" gives "305". A name with anything after the suffix,
        // such as "305包间(赠)", does not match and the search goes on.
        if (item.endsWith(kRoomSuffix)) return item.chopped(kRoomSuffix.size());
    }
    return QStringLiteral("无");
}

double TotalOfLines(const QString& bill, const QString& wristband) {
    // In SQL the sum over no rows is null; coalesce turns it into 0 for a wristband without lines.
    Query q(Db(), QStringLiteral("select coalesce(sum([消费金额]),0) from [顾客消费] where "
                                 "[帐单号]=:zdh and [手牌号]=:sph"));
    q.bindText(QStringLiteral("zdh"), bill);
    q.bindText(QStringLiteral("sph"), wristband);
    q.open();
    return q.field(0).asDouble();
}

QString TotalText(double amount) {
    return QStringLiteral("消费合计：") + FormatMoneyWithSign(amount);
}

}  // namespace

TxfmxForm::TxfmxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TxfmxForm) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The grid is bound once to the data module's query object; later changes only reopen that
    // query and reload the grid.
    BindQueryGrid(ui->DBGrid1, &Lines());
    // The selection stays visible while the tree has no focus.
    QPalette palette = ui->TreeView1->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    ui->TreeView1->setPalette(palette);
    connect(ui->TreeView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { TreeView1Click(node); });
    connect(ui->Edit1, &QLineEdit::returnPressed, this, &TxfmxForm::Edit1Enter);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TxfmxForm::BitBtn1Click);
    // Covers an end through accept() or reject() too, such as the Escape key, so the shared query
    // does not stay open after the dialog.
    connect(this, &QDialog::finished, this, [this] {
        Lines().close();
        ReloadQueryGrid(ui->DBGrid1, kWidths);
    });
}

TxfmxForm::~TxfmxForm() { delete ui; }

// The bill is looked up before anything is changed, which is why a wristband without one leaves
// the grid and labels as they were. Total and room come from queries of their own and do not
// depend on the rows loaded in the grid.
bool TxfmxForm::ShowWristband(const QString& wristband) {
    const QString bill = BillOfWristband(wristband);
    if (bill.isEmpty()) return false;
    const double total = TotalOfLines(bill, wristband);
    const QString room = RoomOfLines(bill, wristband);
    Query& lines = Lines();
    // Closed first, because the query may still be open with the previous wristband's values.
    lines.close();
    lines.bindText(QStringLiteral("zdh"), bill);
    lines.bindText(QStringLiteral("sph"), wristband);
    lines.open();
    ReloadQueryGrid(ui->DBGrid1, kWidths);
    ui->Label2->setText(TotalText(total));
    ui->Label3->setText(QStringLiteral("所在包间：") + room);
    return true;
}

// A text that occurs more than once in the tree selects the first match, and one that does not
// occur leaves the selection alone. Setting the current item emits no itemClicked, so the lines
// are not loaded from here; callers do that themselves.
void TxfmxForm::selectFirstNode(const QString& text) {
    const QList<QTreeWidgetItem*> found =
        ui->TreeView1->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty()) return;
    ui->TreeView1->setCurrentItem(found.first());
    ui->TreeView1->scrollToItem(found.first());
}

void TxfmxForm::setCount(qint64 count) {
    ui->Panel4->setText(QStringLiteral("在店宾客人数：") + QString::number(count) +
                        QStringLiteral("个"));
}

// The tree is rebuilt before the wristband is checked. On a false result it is therefore already
// refilled, while Edit1 and the guest count keep their old texts.
bool TxfmxForm::PrepareForWristband(const QString& wristband) {
    const qint64 count = CountOf(QStringLiteral("select count([手牌号]) from [顾客开单]"));
    QTreeWidget* tree = ui->TreeView1;
    tree->clear();
    const QIcon icon = TreeNodeIcon(tree);
    {
        Query types(Db(), QStringLiteral("select [项目名称],[项目性质] from [房间类型] where "
                                         "[项目类型]=:lx order by rowid"));
        types.bindText(QStringLiteral("lx"), kWristbandKind);
        for (types.open(); !types.eof(); types.next()) {
            const QString name = types.field(0).asString();
            const QString nature = types.field(1).asString();
            QTreeWidgetItem* typeNode =
                NewTreeNode(name + QStringLiteral("(") + nature + QStringLiteral(")"), icon);
            tree->addTopLevelItem(typeNode);
            // Only occupied units become leaves; a type with none still gets its node.
            for (const QString& number : OccupiedUnitsOfType(name, nature))
                typeNode->addChild(NewTreeNode(number, icon));
        }
    }
    selectFirstNode(wristband);
    if (!ShowWristband(wristband)) return false;
    ui->Edit1->setText(wristband);
    setCount(count);
    return true;
}

bool TxfmxForm::PrepareForRoom(const QString& room) {
    const qint64 count = CountOf(QStringLiteral(
        "select count([编号]) from [手牌房间] where [类型]='区域类' and [状态]='占用'"));
    QTreeWidget* tree = ui->TreeView1;
    tree->clear();
    const QIcon icon = TreeNodeIcon(tree);
    for (const QString& number : OccupiedUnitsOfKind(kRoomKind)) {
        // The newest line of the room: an older bill's line may still name it.
        const RoomLine line = FindRoomLine(number);
        // One occupied room without a line gives up the whole preparation, even if it is not the
        // room asked for. The tree is emptied so that no half-built list remains.
        if (!line.found) {
            tree->clear();
            return false;
        }
        QTreeWidgetItem* roomNode = NewTreeNode(number, icon);
        tree->addTopLevelItem(roomNode);
        Query guests(Db(), QStringLiteral("select [手牌号] from [顾客开单] where [帐单号]=:zdh "
                                          "order by [手牌号]"));
        guests.bindText(QStringLiteral("zdh"), line.bill);
        for (guests.open(); !guests.eof(); guests.next())
            roomNode->addChild(NewTreeNode(guests.field(0).asString(), icon));
    }
    selectFirstNode(room);
    Query& lines = Lines();
    lines.close();
    // The keys that match nothing leave the query open without rows: the grid keeps its columns,
    // and the print button still finds an open query.
    lines.bindText(QStringLiteral("zdh"), NoMatchKey);
    lines.bindText(QStringLiteral("sph"), NoMatchKey);
    lines.open();
    ReloadQueryGrid(ui->DBGrid1, kWidths);
    ui->Edit1->clear();
    setCount(count);
    ui->Label2->setText(TotalText(0));
    ui->Label3->setText(QStringLiteral("所在包间：无"));
    return true;
}

void TxfmxForm::TreeView1Click(QTreeWidgetItem* node) {
    // A node with children is a type or a room, not a wristband.
    if (!node || node->childCount() > 0) return;
    ShowWristband(node->text(0));
}

void TxfmxForm::Edit1Enter() {
    const QString number = ui->Edit1->text().trimmed();
    if (number.isEmpty()) return;
    const QList<QTreeWidgetItem*> found =
        ui->TreeView1->findItems(number, Qt::MatchExactly | Qt::MatchRecursive);
    // Only numbers present in the tree are accepted; any other input changes neither selection nor
    // lines.
    if (found.isEmpty()) return;
    selectFirstNode(number);
    // A type node selects, but it names no wristband with an open bill.
    ShowWristband(number);
}

void TxfmxForm::BitBtn1Click() {
    Query& lines = Lines();
    // The report reads its rows from this query, so there is nothing to print while it is closed.
    if (!lines.isOpen()) return;
    XfmxreportForm->Preview(lines);
}

void TxfmxForm::closeEvent(QCloseEvent* event) {
    // The base handler may go on to emit finished, whose handler then closes and reloads once
    // more.
    Lines().close();
    ReloadQueryGrid(ui->DBGrid1, kWidths);
    QDialog::closeEvent(event);
}

void OpenConsumptionDetail(TxfmxForm* window, const QString& wristband) {
    if (window->PrepareForWristband(wristband)) PrepareAndShow(window);
}

void OpenRoomGuests(TxfmxForm* window, const QString& room) {
    if (window->PrepareForRoom(room)) PrepareAndShow(window);
}
