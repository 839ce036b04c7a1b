/*
 * Books goods against a member's points and takes such bookings back. ShowForMember prepares the
 * goods list, the basket and the cached totals; adding and removing lines keeps BasketPoints in
 * step with the basket. Saving tests the cached totals first, then reads points and basket again
 * inside a transaction and decides on those. UndoRedemption works without the window and reverses
 * one stored record. Both directions use KeepsStock, AdjustStock and WritePoints, so they treat
 * stock and points alike.
 */
#include "members/points_redemption_window.h"

#include "core/current_operator.h"
#include "core/scratch_table.h"
#include "core/sentinels.h"
#include "core/stock.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "members/recharge_rules.h"
#include "platform/data/connection.h"
#include "platform/ui/clock.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/modal.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "ui_points_redemption_window.h"

namespace {

// Code hidden; name, quantity (stock or taken) and points.
const QList<int> kListWidths{kHiddenColumn, 100, 55, 55};

// Whether the goods of the code keep stock ([进货标记]); false when none has it.
bool KeepsStock(const QString& code) {
    // When several goods rows share the code, the one with the lowest rowid decides.
    Query& q = ChangeQuery(
        QStringLiteral("select [进货标记] from [商品信息] where [项目编码]=:bm order by rowid"));
    q.bindText(QStringLiteral("bm"), code);
    q.open();
    const bool stocked = !q.eof() && q.field(0).asBool();
    q.close();
    return stocked;
}

// Stores a new total, not a difference. The caller has to read the present points in the same
// transaction and calculate from them, or points booked in between would be overwritten.
void WritePoints(const QString& memberNumber, qint64 points) {
    Query& q = ChangeQuery(
        QStringLiteral("update [会员信息] set [当前积分]=:dqjf where [会员编号]=:hybh"));
    q.bindInt(QStringLiteral("dqjf"), points);
    q.bindText(QStringLiteral("hybh"), memberNumber);
    q.exec();
}

}  // namespace

TxzdhspForm::TxzdhspForm(QWidget* parent) : QDialog(parent), ui(new Ui::TxzdhspForm) {
    ui->setupUi(this);
    setFixedSize(size());
    EnterMovesFocus(this);
    FilterNumericKey(ui->Edit1, NumericKind::WholeNumber);
    // Nine digits keep the quantity at 999999999 or below, which toLongLong reads without
    // overflow.
    ui->Edit1->setMaxLength(9);
    // Both grids show queries that belong to the data module, not to this window, which is why
    // hideEvent closes them again.
    BindQueryGrid(ui->DBGrid1, &vexmorDMForm->ADODS_dhspqd);
    BindQueryGrid(ui->DBGrid2, &vexmorDMForm->ADODS_tmpdhsp);
    connect(ui->DBGrid1, &QAbstractItemView::doubleClicked, this, &TxzdhspForm::BitBtn1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TxzdhspForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TxzdhspForm::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TxzdhspForm::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
}

TxzdhspForm::~TxzdhspForm() { delete ui; }

// Called after the two queries were opened or closed, so that the grids follow their new state.
void TxzdhspForm::ReloadLists() {
    ReloadQueryGrid(ui->DBGrid1, kListWidths);
    ReloadQueryGrid(ui->DBGrid2, kListWidths);
}

// An unknown number returns before a list or total is touched, and the window stays closed. The
// name, points and number kept here are what BitBtn3Click later books with.
void TxzdhspForm::ShowForMember(const QString& memberNumber) {
    const MemberCard card = ReadMemberCard(memberNumber);
    if (!card.found) return;
    MemberName = card.name;

    vexmorDMForm->ADODS_dhspqd.close();
    vexmorDMForm->ADODS_dhspqd.open();
    ResetScratchTable(QStringLiteral("临时兑换商品"), vexmorDMForm->ADODS_tmpdhsp);
    ReloadLists();
    ui->Edit1->setText(QStringLiteral("1"));
    MemberPoints = card.points;
    // Has to start at 0 together with the emptied basket, because adding and removing lines only
    // apply differences to it.
    BasketPoints = 0;
    MemberNumber = memberNumber;
    PrepareAndShow(this);
}

// Adds the current goods row as one basket line. Goods already in the basket are recognised by
// name and refused, so a quantity is changed by removing the line and adding it again.
void TxzdhspForm::BitBtn1Click() {
    Query& goods = vexmorDMForm->ADODS_dhspqd;
    if (!HasCurrentRow(goods)) return;
    const QString quantityText = ui->Edit1->text();
    if (quantityText.isEmpty() || quantityText == QStringLiteral("0")) {
        ShowPrompt(QStringLiteral("兑换商品数量不能为空或零！"), PromptKind::Warning,
                   kPromptCaption, this);
        ui->Edit1->setFocus();
        return;
    }
    const QString name = goods.field(QStringLiteral("项目名称")).asString();
    Query& basket = vexmorDMForm->ADODS_tmpdhsp;
    const int nameColumn = basket.fieldIndex(QStringLiteral("项目名称"));
    for (int row = 0; row < basket.recordCount(); ++row) {
        if (basket.fieldAt(row, nameColumn).asString() == name) {
            ShowPrompt(QStringLiteral("该商品已存在已选商品列表中！"), PromptKind::Warning,
                       kPromptCaption, this);
            return;
        }
    }
    const qint64 quantity = quantityText.toLongLong();
    // The line holds the points for the whole quantity, not for one piece: 3 pieces at 200 points
    // are stored as 600. Removing, saving and the stored record all rely on this.
    const qint64 linePoints = quantity * goods.field(QStringLiteral("兑换积分")).asInt();
    basket.appendRecord(
        {{QStringLiteral("项目编码"), goods.field(QStringLiteral("项目编码")).value()},
         {QStringLiteral("项目名称"), name},
         {QStringLiteral("数量"), quantity},
         {QStringLiteral("兑换积分"), linePoints}});
    BasketPoints += linePoints;
    ReloadQueryGrid(ui->DBGrid2, kListWidths);
}

void TxzdhspForm::BitBtn2Click() {
    Query& basket = vexmorDMForm->ADODS_tmpdhsp;
    if (!HasCurrentRow(basket)) return;
    // The points are read before the delete, while the line is still the current row.
    BasketPoints -= basket.field(QStringLiteral("兑换积分")).asInt();
    basket.deleteCurrent();
    ReloadQueryGrid(ui->DBGrid2, kListWidths);
}

// Books the basket in two stages: a quick test on the window's own totals before the question,
// then the binding test on stored values inside the transaction. Points equal to the basket are
// enough.
void TxzdhspForm::BitBtn3Click() {
    const QString tooFew = QStringLiteral("会员积分不够，无法兑换！");
    if (MemberPoints < BasketPoints) {
        ShowPrompt(tooFew, PromptKind::Warning, kPromptCaption, this);
        return;
    }
    if (!ShowPrompt(QStringLiteral("确定要兑换商品吗？"), PromptKind::Question, kPromptCaption,
                    this)) {
        return;
    }
    // Kept outside the guard's block so that the warning appears after the transaction has ended
    // and does not hold it open while the operator reads.
    bool refused = false;
    {
        TransactionGuard guard(vexmorDMForm->mainADOC);
        // A query of its own walks the basket, since the loop below runs other statements through
        // ChangeQuery for each line.
        Query basket(vexmorDMForm->mainADOC,
                     QStringLiteral("select * from [临时兑换商品] order by rowid"));
        basket.open();
        // The points as stored now; the basket as it is in the table.
        qint64 points = ReadMemberCard(MemberNumber).points;
        qint64 basketPoints = 0;
        // The first pass only adds up. The decision falls before the first write, so a refusal
        // leaves no record or stock change behind.
        for (basket.first(); !basket.eof(); basket.next()) {
            basketPoints += basket.field(QStringLiteral("兑换积分")).asInt();
        }
        refused = points < basketPoints;
        if (!refused) {
            for (basket.first(); !basket.eof(); basket.next()) {
                const QString code = basket.field(QStringLiteral("项目编码")).asString();
                const qint64 quantity = basket.field(QStringLiteral("数量")).asInt();
                const qint64 linePoints = basket.field(QStringLiteral("兑换积分")).asInt();
                Query& record = ChangeQuery(QStringLiteral(
                    "insert into [兑换商品记录] ([会员编号],[会员姓名],[兑换时间],[项目编码],"
                    "[项目名称],[兑换数量],[兑换分数],[剩余积分]) "
                    "values(:hybh,:hyxm,:dhsj,:xmbm,:xmmc,:dhsl,:dhfs,:syjf)"));
                record.bindText(QStringLiteral("hybh"), MemberNumber);
                record.bindText(QStringLiteral("hyxm"), MemberName);
                record.bindDateTime(QStringLiteral("dhsj"), Now());
                record.bindText(QStringLiteral("xmbm"), code);
                record.bindText(QStringLiteral("xmmc"),
                                basket.field(QStringLiteral("项目名称")).asString());
                record.bindInt(QStringLiteral("dhsl"), quantity);
                record.bindInt(QStringLiteral("dhfs"), linePoints);
                // The remainder falls from line to line: with 1000 points and lines of 300 and
                // 200, the records show 700 and 500, and 500 is what WritePoints stores after the
                // loop.
                record.bindInt(QStringLiteral("syjf"), points - linePoints);
                record.exec();
                // Goods without the stock mark are recorded and paid for in points, but no
                // warehouse quantity changes.
                if (KeepsStock(code)) {
                    AdjustStock(code, kMainWarehouse, -static_cast<double>(quantity));
                }
                points -= linePoints;
            }
            WritePoints(MemberNumber, points);
            // Each step after the commit runs on its own; the window closes.
            guard.afterCommit([this, points] { MemberPoints = points; });
            guard.afterCommit([] { ReopenForToday(vexmorDMForm->ADOQ_dhspjl); });
            // The callback is optional; calling an empty std::function would throw.
            guard.afterCommit([this] {
                if (RedemptionBooked) RedemptionBooked();
            });
            guard.afterCommit([this] { accept(); });
        }
        // Closed on both paths before the transaction ends. A refused redemption then leaves the
        // block without a commit.
        basket.close();
        if (!refused) guard.commit();
    }
    if (refused) ShowPrompt(tooFew, PromptKind::Warning, kPromptCaption, this);
}

// Runs for the save, the cancel button and every other way of hiding the window. The grids are
// reloaded after the queries close, so they don't keep showing the old rows.
void TxzdhspForm::hideEvent(QHideEvent* event) {
    vexmorDMForm->ADODS_dhspqd.close();
    vexmorDMForm->ADODS_tmpdhsp.close();
    ReloadLists();
    QDialog::hideEvent(event);
}

// Takes from the list only the record's number; member, goods, quantity and points are read again
// by that number inside the transaction. The right is tested before the question is asked.
void UndoRedemption(Query& records, const std::function<void()>& afterCommit) {
    if (!HasCurrentRow(records)) return;
    if (CurrentOperatorName() != SuperUserName) {
        ShowPrompt(QStringLiteral("只有超级用户才能删除兑换记录！"), PromptKind::Warning);
        return;
    }
    if (!ShowPrompt(QStringLiteral("确定删除该兑换记录吗？"), PromptKind::Question,
                    kDeleteCaption)) {
        return;
    }
    const qint64 id = records.field(QStringLiteral("编号")).asInt();
    TransactionGuard guard(vexmorDMForm->mainADOC);
    // The record and the member's points as stored now.
    Query& q = ChangeQuery(
        QStringLiteral("select [会员编号],[项目编码],[兑换数量],[兑换分数] from [兑换商品记录] "
                       "where [编号]=:bh"));
    q.bindInt(QStringLiteral("bh"), id);
    q.open();
    // The record is no longer stored, for example because it was undone elsewhere while the
    // question was open. Leaving here gives back nothing, so the points can't be returned twice.
    if (q.eof()) {
        q.close();
        return;
    }
    // The values are copied out and the query closed before the helpers below run their own
    // statements through ChangeQuery.
    const QString memberNumber = q.field(0).asString();
    const QString code = q.field(1).asString();
    const qint64 quantity = q.field(2).asInt();
    const qint64 points = q.field(3).asInt();
    q.close();
    // Adds to the present points and so keeps later bookings: a member now at 500 who undoes a 300
    // point record gets 800.
    WritePoints(memberNumber, ReadMemberCard(memberNumber).points + points);
    if (KeepsStock(code)) AdjustStock(code, kMainWarehouse, static_cast<double>(quantity));
    Query& remove = ChangeQuery(QStringLiteral("delete from [兑换商品记录] where [编号]=:bh"));
    remove.bindInt(QStringLiteral("bh"), id);
    remove.exec();
    // Holds the caller's query by reference, so that query has to exist until the commit has run
    // its steps.
    guard.afterCommit([&records] { records.refresh(); });
    if (afterCommit) guard.afterCommit(afterCommit);
    guard.commit();
}
