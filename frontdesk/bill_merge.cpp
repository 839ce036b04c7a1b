/*
 * Runs the dialog that joins several customers' bills into one main bill. Prepare copies the bills
 * into the left scratch list; arrows and double clicks move rows between it and the merge list,
 * and Edit2 holds the wristband whose bill becomes the main one. Until the operator confirms, the
 * dialog writes only to the two scratch tables. BitBtn1Click then gathers the other rows, and
 * MergeIntoBill rewrites their bill numbers in the real tables. Both lists are shared queries of
 * the data module, so leaving the dialog closes them.
 */
#include "frontdesk/bill_merge.h"

#include <QCloseEvent>
#include <QStyle>
#include <QTableView>

#include "core/board_link.h"
#include "core/scratch_table.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "frontdesk/consumption_booking.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "ui_bill_merge.h"

namespace {

// [帐单号], [手牌号], [进店时间].
const QList<int> kWidths{90, 70, 120};
const QString kLeftTable = QStringLiteral("合并区1");
const QString kMergeTable = QStringLiteral("合并区2");

Connection& Db() { return vexmorDMForm->mainADOC; }
Query& LeftList() { return vexmorDMForm->ADODS_hbq1; }
Query& MergeList() { return vexmorDMForm->ADODS_hbq2; }

// The current row of `from` appended to `to` and deleted from `from`.
void MoveCurrentRow(Query& from, Query& to) {
    // Read out before any change, since these fields belong to the row deleted below.
    const QString bill = from.field(QStringLiteral("帐单号")).asString();
    const QString wristband = from.field(QStringLiteral("手牌号")).asString();
    const QVariant arrival = from.field(QStringLiteral("进店时间")).value();
    // Append and delete are one save, so that a row does not end up in both lists or in neither.
    TransactionGuard guard(Db());
    to.appendRecord({{QStringLiteral("帐单号"), bill},
                     {QStringLiteral("手牌号"), wristband},
                     {QStringLiteral("进店时间"), arrival}});
    from.deleteCurrent();
    guard.commit();
}

// Bill and wristband must both match, so other wristbands on the old bill keep it: moving
// wristband 15 from bill B to A leaves wristband 16 on B.
void MoveWristbandToBill(const QString& table, const QString& newBill, const QString& oldBill,
                         const QString& wristband) {
    // The table name comes from the list below, never from the user.
    Query& q = ChangeQuery(QStringLiteral("update [%1] set [帐单号]=:newzdh where "
                                          "[帐单号]=:oldzdh and [手牌号]=:bjh")
                               .arg(table));
    q.bindText(QStringLiteral("newzdh"), newBill);
    q.bindText(QStringLiteral("oldzdh"), oldBill);
    q.bindText(QStringLiteral("bjh"), wristband);
    q.exec();
}

}  // namespace

void MergeIntoBill(const QString& mainBill,
                   const std::vector<std::pair<QString, QString>>& others) {
    // One save: a failure part way leaves every bill as it was.
    TransactionGuard guard(Db());
    // Each pair is changed in three tables: merging (B, 12) and (C, 7) into A runs six updates. An
    // empty list runs none.
    for (const auto& [oldBill, wristband] : others) {
        for (const QString& table :
             {QStringLiteral("顾客开单"), QStringLiteral("顾客消费"), QStringLiteral("员工提成")})
            MoveWristbandToBill(table, mainBill, oldBill, wristband);
    }
    RefreshBoardDetailAfterCommit();
    guard.commit();
}

TbtjsForm::TbtjsForm(QWidget* parent) : QDialog(parent), ui(new Ui::TbtjsForm) {
    ui->setupUi(this);
    ui->SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    ui->SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    BindQueryGrid(ui->DBGrid1, &LeftList());
    BindQueryGrid(ui->DBGrid2, &MergeList());
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TbtjsForm::Edit1Change);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TbtjsForm::SpeedButton1Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TbtjsForm::SpeedButton2Click);
    // A double click acts like the arrow button; the lambda drops the cell index, which the
    // handler does not take.
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, [this] { SpeedButton1Click(); });
    connect(ui->DBGrid2, &QTableView::doubleClicked, this, [this] { SpeedButton2Click(); });
    connect(ui->DBGrid2, &QTableView::clicked, this, &TbtjsForm::DBGrid2CellClick);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TbtjsForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TbtjsForm::BitBtn2Click);
    // Escape ends the dialog without a close event.
    connect(this, &QDialog::finished, this, [this] { closeLists(); });
}

TbtjsForm::~TbtjsForm() { delete ui; }

void TbtjsForm::Prepare() {
    // A filter left from an earlier search would hide rows of the new list.
    LeftList().clearFilter();
    ResetScratchTable(kLeftTable, LeftList());
    ResetScratchTable(kMergeTable, MergeList());
    {
        TransactionGuard guard(Db());
        Query bills(Db(), QStringLiteral("select [手牌号],[帐单号],[进店时间] from [顾客开单] "
                                         "order by rowid"));
        Query& insert = ChangeQuery(QStringLiteral(
            "insert into [合并区1] ([手牌号],[帐单号],[进店时间]) values(:bjh,:zdh,:jdsj)"));
        // Fields are read by position, in the order of the select: wristband, bill, arrival. The
        // single insert is bound afresh for each bill.
        for (bills.open(); !bills.eof(); bills.next()) {
            insert.bindText(QStringLiteral("bjh"), bills.field(0).asString());
            insert.bindText(QStringLiteral("zdh"), bills.field(1).asString());
            insert.bind(QStringLiteral("jdsj"), bills.field(2).value());
            insert.exec();
        }
        guard.commit();
    }
    // The rows were inserted through another query, so the list is reopened to read them.
    LeftList().close();
    LeftList().open();
    ReloadQueryGrid(ui->DBGrid1, kWidths);
    ReloadQueryGrid(ui->DBGrid2, kWidths);
    // Clearing Edit1 would otherwise fire Edit1Change and reload the grid once more. The blocker
    // lasts to the end of the function.
    const QSignalBlocker quiet(ui->Edit1);
    ui->Edit1->clear();
    ui->Edit2->clear();
}

void TbtjsForm::Edit1Change(const QString& text) {
    Query& left = LeftList();
    // Typing is ignored while the list is closed, as there is nothing to filter.
    if (!left.isOpen()) return;
    left.setFilter(KeywordFilter(QStringLiteral("手牌号"), text));
    ReloadQueryGrid(ui->DBGrid1, kWidths);
}

void TbtjsForm::SpeedButton1Click() {
    Query& left = LeftList();
    if (!HasCurrentRow(left)) return;
    const QString wristband = left.field(QStringLiteral("手牌号")).asString();
    MoveCurrentRow(left, MergeList());
    // Only the first row moved chooses the main wristband: after moving 12 and then 7, Edit2 still
    // shows 12 unless the operator clicks another row.
    if (ui->Edit2->text().isEmpty()) ui->Edit2->setText(wristband);
    ReloadQueryGrid(ui->DBGrid1, kWidths);
    ReloadQueryGrid(ui->DBGrid2, kWidths);
}

void TbtjsForm::SpeedButton2Click() {
    Query& merge = MergeList();
    if (!HasCurrentRow(merge)) return;
    MoveCurrentRow(merge, LeftList());
    // The choice is taken anew from the merge list's current row, so it cannot stay on a wristband
    // that has just left. This also replaces an earlier choice by click; an emptied list clears
    // it, and the next row moved in becomes the main one.
    ui->Edit2->setText(HasCurrentRow(merge) ? merge.field(QStringLiteral("手牌号")).asString()
                                            : QString());
    ReloadQueryGrid(ui->DBGrid1, kWidths);
    ReloadQueryGrid(ui->DBGrid2, kWidths);
}

void TbtjsForm::DBGrid2CellClick(const QModelIndex& index) {
    Query& merge = MergeList();
    if (!HasCurrentRow(merge)) return;
    // Grid rows count from 0 and moveTo from 1, so a click on the top row calls moveTo(1).
    if (index.isValid()) merge.moveTo(index.row() + 1);
    ui->Edit2->setText(merge.field(QStringLiteral("手牌号")).asString());
}

void TbtjsForm::BitBtn1Click() {
    Query& merge = MergeList();
    if (!HasCurrentRow(merge)) {
        ShowPrompt(QStringLiteral("合并区域不能为空！"), PromptKind::Error, kPromptCaption, this);
        return;
    }
    const QString mainWristband = ui->Edit2->text();
    // The main bill comes from the wristband in Edit2, the same value that separates main and
    // other rows below.
    const QString mainBill = BillOfWristband(mainWristband);
    if (!ShowPrompt(QStringLiteral("合并后，主单将负责支付所有子单的消费款项！\n\n"
                                   "请确认，是否执行该操作？"),
                    PromptKind::Question, kPromptCaption, this))
        return;
    // With main wristband 12 and rows 12/A, 7/B and 9/C, this collects (B, 7) and (C, 9). The main
    // row is left out because its bill number stays.
    std::vector<std::pair<QString, QString>> others;  // (old bill, wristband)
    for (merge.first(); !merge.eof(); merge.next()) {
        const QString wristband = merge.field(QStringLiteral("手牌号")).asString();
        if (wristband != mainWristband)
            others.emplace_back(merge.field(QStringLiteral("帐单号")).asString(), wristband);
    }
    MergeIntoBill(mainBill, others);
    // Reached only when the merge has returned; a throw skips both calls and leaves the dialog
    // open with its lists.
    closeLists();
    accept();
}

void TbtjsForm::BitBtn2Click() {
    closeLists();
    reject();
}

// Can run twice on one way out: the buttons call it, and accept() or reject() then emits finished,
// which calls it again. Each step must therefore cope with lists that are already closed.
void TbtjsForm::closeLists() {
    LeftList().clearFilter();
    LeftList().close();
    MergeList().close();
    ReloadQueryGrid(ui->DBGrid1, kWidths);
    ReloadQueryGrid(ui->DBGrid2, kWidths);
}

void TbtjsForm::closeEvent(QCloseEvent* event) {
    closeLists();
    QDialog::closeEvent(event);
}

void OpenBillMerge(TbtjsForm* window) {
    // Fills the lists before the window appears, so a reused window does not show its previous
    // rows.
    window->Prepare();
    PrepareAndShow(window);
}
