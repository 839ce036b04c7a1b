/*
 * Moves wristbands between a tree of free ones and a tree of staged ones, then opens one bill for
 * the staged set. Either Prepare method rebuilds both trees; after that, staging and unstaging
 * delete a node on one side and create one with the same text on the other, keeping StagedCount
 * and the main wristband in Edit2 in step. The trees and edits are the working state: staging
 * writes nothing to the database, and the confirm handler reads the widgets back before it starts
 * its transaction. PickedReservations is filled from outside before the window is shown and
 * emptied after a save or a cancel.
 */
#include "frontdesk/guest_registration.h"

#include <QEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "core/board.h"
#include "core/money.h"
#include "core/open_bill.h"
#include "core/sentinels.h"
#include "core/unit_row.h"
#include "core/unit_state_change.h"
#include "core/unit_type_key.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "frontdesk/arrival_pick.h"
#include "frontdesk/checkin_slip.h"
#include "frontdesk/member_lookup.h"
#include "platform/data/query.h"
#include "platform/ui/clock.h"
#include "platform/ui/key_events.h"
#include "platform/ui/paste_refusal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/tree_nodes.h"
#include "ui_guest_registration.h"

namespace {

// Only nodes without a parent are compared, so a wristband whose number happens to equal a group's
// text cannot be taken for the group.
QTreeWidgetItem* FirstGroup(QTreeWidget* tree, const QString& text) {
    return FindTreeNode(tree,
                        [&](QTreeWidgetItem* n) { return !n->parent() && n->text(0) == text; });
}

// The node after `node` in tree order, or the one before it when it is last.
QTreeWidgetItem* NeighbourOf(QTreeWidget* tree, QTreeWidgetItem* node) {
    QTreeWidgetItemIterator it(node);
    ++it;
    if (*it) return *it;
    // Nothing follows the last node, so the row displayed above it is taken. This can be null,
    // which the caller has to check.
    return tree->itemAbove(node);
}

// Must run before `node` is deleted, because the neighbour is found by walking from it.
void SelectNeighbour(QTreeWidget* tree, QTreeWidgetItem* node) {
    QTreeWidgetItem* next = NeighbourOf(tree, node);
    if (next) tree->setCurrentItem(next);
}

}  // namespace

// A type group with no free wristbands has no children either, so the parent test is what tells
// the two apart. Null gives false, so currentItem() can be passed in unchecked.
bool IsWristbandNode(const QTreeWidgetItem* node) {
    return node && node->parent() && node->childCount() == 0;
}

TlbdjForm::TlbdjForm(QWidget* parent) : QDialog(parent), ui(new Ui::TlbdjForm) {
    ui->setupUi(this);
    RefuseUnfitPastes(ui->CurrencyEdit1, kNotANumberText);
    // These two widgets act through eventFilter: Enter in the edit and a click on the label become
    // slot calls there.
    ui->Edit1->installEventFilter(this);
    ui->Label8->installEventFilter(this);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TlbdjForm::SpeedButton1Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TlbdjForm::SpeedButton2Click);
    // The lambdas drop the item and column the signals carry; the slots work on currentItem()
    // instead.
    connect(ui->TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { SpeedButton1Click(); });
    connect(ui->TreeView2, &QTreeWidget::itemDoubleClicked, this, [this] { SpeedButton2Click(); });
    connect(ui->TreeView2, &QTreeWidget::itemClicked, this, [this] { TreeView2Click(); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TlbdjForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TlbdjForm::BitBtn2Click);
}

TlbdjForm::~TlbdjForm() { delete ui; }

bool TlbdjForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Edit1 && IsEnterKeyPress(event)) {
        Edit1KeyPress(QLatin1Char('\r'));
        // Returning true ends the handling here, so Enter does not go on to the dialog, where it
        // could press the default button.
        return true;
    }
    if (watched == ui->Label8 && IsLinkClick(event)) {
        Label8Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Clearing deletes the nodes, so any node pointer kept from before is dead, StagedRootNode
// included; both Prepare methods set it again right after this call. The right tree is left empty.
// A type with no free wristband still gets a group on the left, which gives an unstaged wristband
// a place to return to.
void TlbdjForm::BuildTrees() {
    ui->TreeView1->clear();
    ui->TreeView2->clear();
    const QIcon icon = TreeNodeIcon(this);
    Query types(vexmorDMForm->mainADOC,
                QStringLiteral("select * from [房间类型] where [项目类型]=:xmlx order by rowid"));
    types.bindText(QStringLiteral("xmlx"), kWristbandKind);
    types.open();
    // One query serves all types: it is bound, opened, read and closed once per pass of the outer
    // loop.
    Query units(vexmorDMForm->mainADOC,
                QStringLiteral("select [编号] from [手牌房间] where [名称]=:mc and [性质]=:xz and "
                               "[状态]=:zt order by [编号]"));
    for (; !types.eof(); types.next()) {
        const QString name = types.field(QStringLiteral("项目名称")).asString();
        const QString nature = types.field(QStringLiteral("项目性质")).asString();
        // This text is the key by which a group is matched between the trees, so
        // PrepareWithWristband has to build its group text with the same function.
        QTreeWidgetItem* group = NewTreeNode(UnitTypeEntryText(name, nature), icon);
        ui->TreeView1->addTopLevelItem(group);
        units.bindText(QStringLiteral("mc"), name);
        units.bindText(QStringLiteral("xz"), nature);
        units.bindText(QStringLiteral("zt"), kUnitFree);
        units.open();
        for (; !units.eof(); units.next())
            group->addChild(NewTreeNode(units.field(0).asString(), icon));
        units.close();
    }
}

void TlbdjForm::PrepareEmpty() {
    BuildTrees();
    // The tree was just cleared, so this is null and the first staged group becomes a top-level
    // node.
    StagedRootNode = ui->TreeView2->topLevelItem(0);
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit3->clear();
    ui->CurrencyEdit1->setValue(0);
    ui->Label7->setText(QStringLiteral("预备开单手牌"));
    StagedCount = 0;
}

// Leaves PickedReservations alone, so the caller can fill it before this call.
void TlbdjForm::PrepareWithWristband(const QString& wristband, const QString& typeName,
                                     const QString& nature) {
    BuildTrees();
    QTreeWidgetItem* free = FindTreeNode(ui->TreeView1, [&](QTreeWidgetItem* n) {
        return IsWristbandNode(n) && n->text(0) == wristband;
    });
    // BuildTrees lists only wristbands in the free state, so a reserved one is not found here and
    // there is nothing to take out.
    if (free) {
        SelectNeighbour(ui->TreeView1, free);
        delete free;
    }
    StagedRootNode = ui->TreeView2->topLevelItem(0);
    const QIcon icon = TreeNodeIcon(this);
    QTreeWidgetItem* group = NewTreeNode(UnitTypeEntryText(typeName, nature), icon);
    ui->TreeView2->addTopLevelItem(group);
    group->addChild(NewTreeNode(wristband, icon));
    ui->TreeView2->expandAll();
    ui->Edit1->clear();
    ui->Edit2->setText(wristband);
    ui->Edit3->clear();
    ui->CurrencyEdit1->setValue(0);
    StagedCount = 1;
    ShowStagedCount();
}

void TlbdjForm::ShowStagedCount() {
    ui->Label7->setText(QStringLiteral("预备开单手牌：共（%1）个").arg(StagedCount));
}

// `node` must be a wristband node of the free tree, since its parent is read unchecked. Both texts
// are copied first because the node is deleted before its counterpart is created; callers must not
// use the pointer afterwards.
void TlbdjForm::StageNode(QTreeWidgetItem* node, bool expandExistingGroup) {
    const QString wristband = node->text(0);
    const QString groupText = node->parent()->text(0);
    delete node;

    const QIcon icon = TreeNodeIcon(this);
    QTreeWidgetItem* group = FirstGroup(ui->TreeView2, groupText);
    if (group) {
        group->addChild(NewTreeNode(wristband, icon));
        if (expandExistingGroup) group->setExpanded(true);
    } else {
        group = NewTreeNode(groupText, icon);
        // This class takes StagedRootNode from topLevelItem(0), which is null or a node without a
        // parent, so with those values the new group goes to the top level.
        QTreeWidgetItem* parent = StagedRootNode ? StagedRootNode->parent() : nullptr;
        if (parent) {
            parent->addChild(group);
        } else {
            ui->TreeView2->addTopLevelItem(group);
        }
        group->addChild(NewTreeNode(wristband, icon));
    }
    ++StagedCount;
    ShowStagedCount();
    // The first wristband staged becomes the main one; later ones leave that choice as it is.
    if (ui->Edit2->text().isEmpty()) ui->Edit2->setText(wristband);
}

void TlbdjForm::SpeedButton1Click() {
    QTreeWidgetItem* node = ui->TreeView1->currentItem();
    // A double click on a type group arrives here too and is ignored.
    if (!IsWristbandNode(node)) return;
    StageNode(node, true);
}

void TlbdjForm::Edit1KeyPress(QChar key) {
    if (key != QLatin1Char('\r')) return;
    const QString number = ui->Edit1->text().trimmed();
    if (number.isEmpty()) return;
    QTreeWidgetItem* node = FindTreeNode(ui->TreeView1, [&](QTreeWidgetItem* n) {
        return IsWristbandNode(n) && n->text(0) == number;
    });
    if (node) {
        node->parent()->setExpanded(true);
        // The selection moves on first, because StageNode deletes the node.
        SelectNeighbour(ui->TreeView1, node);
        StageNode(node, false);
    } else {
        ShowPrompt(QStringLiteral("手牌“") + number + QStringLiteral("”不可供或无此手牌！"),
                   PromptKind::Warning, kPromptCaption, this);
        ui->Edit1->setFocus();
    }
    // Emptied after a hit and after a miss alike, so the next number can be typed straight away.
    ui->Edit1->clear();
}

void TlbdjForm::SpeedButton2Click() {
    QTreeWidgetItem* node = ui->TreeView2->currentItem();
    if (!IsWristbandNode(node)) return;
    const QString wristband = node->text(0);
    QTreeWidgetItem* group = node->parent();
    const QString groupText = group->text(0);
    delete node;
    // Empty groups are removed at once, so the staged tree holds no group without a wristband. The
    // search for a new main wristband below relies on this.
    if (group->childCount() == 0) delete group;

    // When the main wristband leaves, the second node in tree order takes over: the first node is
    // a group and the second its first wristband. With 101 and 102 in the first group and 101
    // removed, the iterator starts on the group and steps to 102. With an empty tree Edit2 stays
    // blank, which the confirm handler refuses.
    if (ui->Edit2->text() == wristband) {
        ui->Edit2->clear();
        QTreeWidgetItemIterator it(ui->TreeView2);
        if (*it) {
            ++it;
            if (*it) ui->Edit2->setText((*it)->text(0));
        }
    }
    if (QTreeWidgetItem* freeGroup = FirstGroup(ui->TreeView1, groupText)) {
        // The wristband is added at the end of its group; number order returns with the next
        // BuildTrees.
        freeGroup->addChild(NewTreeNode(wristband, TreeNodeIcon(this)));
    }
    --StagedCount;
    if (StagedCount == 0) StagedRootNode = ui->TreeView2->topLevelItem(0);
    ShowStagedCount();
}

void TlbdjForm::TreeView2Click() {
    QTreeWidgetItem* node = ui->TreeView2->currentItem();
    // A click on a group keeps the current main wristband.
    if (IsWristbandNode(node)) ui->Edit2->setText(node->text(0));
}

void TlbdjForm::Label8Click() {
    if (YzhyForm) ShowMemberLookup(YzhyForm);
}

QStringList TlbdjForm::StagedWristbands() const {
    QStringList wristbands;
    for (int g = 0; g < ui->TreeView2->topLevelItemCount(); ++g) {
        const QTreeWidgetItem* group = ui->TreeView2->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i) wristbands << group->child(i)->text(0);
    }
    return wristbands;
}

// All checks and their prompts come before the transaction, so it is not held open while a message
// waits for an answer.
void TlbdjForm::BitBtn1Click() {
    const QString mainWristband = ui->Edit2->text().trimmed();
    if (mainWristband.isEmpty()) {
        ShowPrompt(QStringLiteral("没有发现预备开单的手牌！"), PromptKind::Warning, kPromptCaption,
                   this);
        return;
    }
    const QString depositText = ui->CurrencyEdit1->text().trimmed();
    bool depositOk = true;
    // A blank deposit counts as 0 without being parsed; other text that fails to parse stops the
    // save.
    const double deposit = depositText.isEmpty() ? 0.0 : ParseMoney(depositText, &depositOk);
    if (!depositOk) {
        ShowPrompt(QStringLiteral("请输入有效的数值！"), PromptKind::Warning, kPromptCaption, this);
        ui->CurrencyEdit1->setFocus();
        return;
    }
    QString remark = ui->Edit3->text().trimmed();
    if (remark.isEmpty()) remark = EmptyTextMarker;
    const QStringList wristbands = StagedWristbands();
    const bool printSlip = ui->CheckBox1->isChecked();

    TransactionGuard guard(vexmorDMForm->mainADOC);
    const QString bill = TakeOpenBillNumber();
    // Deleted in the same transaction as the opening, so the reservations go only if the
    // wristbands are really opened.
    DeletePickedReservations(PickedReservations);
    const double ticketPrice = TicketPrice();
    QString others;
    for (const QString& wristband : wristbands) {
        // Read before ChangeUnitState, because countedFrom needs the state the wristband had until
        // now: reserved is counted from reserved, anything else from free.
        const UnitRow unit = ReadUnitRow(wristband);
        const bool isMain = wristband == mainWristband;
        // With 101 (main) and 102 staged and a deposit of 100, 101 is opened with 100 and 102 with
        // 0, and `others` ends up as "102;".
        OpenWristband(wristband, bill, isMain ? deposit : 0.0, remark);
        const UnitTypeTerms type = ReadUnitTypeTerms(unit.name, unit.nature);
        BookWristbandOpeningLines(bill, wristband, ticketPrice, type, true);
        // The counters count the kind the board shows: they move only on the
        // wristband board, as does the icon.
        ChangeUnitState({.unit = wristband,
                         .kind = kWristbandKind,
                         .newState = kUnitOccupied,
                         .counters = BoardCounterMove::WhenKindShown,
                         .countedFrom = unit.state == kUnitReserved ? kUnitReserved : kUnitFree,
                         .countersFirst = true});
        if (!isMain) others += wristband + QStringLiteral(";");
    }
    if (printSlip && KdxxreportForm) {
        const QDateTime arrival = Now();
        TkdxxreportForm* slip = KdxxreportForm;
        // The callback holds copies of the values and its own pointer to the slip, so it does not
        // depend on the widgets still showing this registration.
        guard.afterCommit([slip, mainWristband, others, deposit, arrival] {
            FillGuestRegistrationSlip(*slip, mainWristband, others, deposit, arrival);
            slip->Preview();
        });
    }
    // The window closes after the commit even when the slip fails.
    guard.afterCommit([this] {
        // Cleared only after the commit, so a failed save keeps the list for another try.
        PickedReservations.clear();
        accept();
    });
    guard.commit();
}

void TlbdjForm::BitBtn2Click() {
    // Cancelling only forgets the picked reservations; their rows stay in the database.
    PickedReservations.clear();
    reject();
}
