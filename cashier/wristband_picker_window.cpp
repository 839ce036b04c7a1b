/*
 * Lets the cashier gather wristbands from an in-house tree into a second tree and hands their
 * numbers to the settlement. Opening the window reads the open bills once; after that, moves work
 * on the two trees alone. A move copies a node's texts under the other root, adjusts ChosenCount
 * by the number copied and deletes the original. Both trees are at most three levels deep: root,
 * head of a party, companions.
 */
#include "cashier/wristband_picker_window.h"

#include <QEvent>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "cashier/settlement_preparation.h"
#include "core/sentinels.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/ui/key_events.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/tree_nodes.h"
#include "ui_wristband_picker_window.h"

namespace {

// Null when nothing is selected; MoveRight and SpeedButton2Click both accept that and do nothing.
QTreeWidgetItem* SelectedNode(QTreeWidget* tree) {
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// A copy of a node and its children under `parent`, by their texts; returns
// the number of wristbands copied.
int CopyWithChildren(const QTreeWidgetItem* node, QTreeWidgetItem* parent, const QIcon& icon) {
    // Copies one level of children, which is enough because companions have none of their own. A
    // head with two companions returns 3.
    QTreeWidgetItem* copy = NewTreeNode(node->text(0), icon);
    parent->addChild(copy);
    for (int i = 0; i < node->childCount(); ++i)
        copy->addChild(NewTreeNode(node->child(i)->text(0), icon));
    return 1 + node->childCount();
}

}  // namespace

TjzspForm::TjzspForm(QWidget* parent) : QDialog(parent), ui(new Ui::TjzspForm) {
    ui->setupUi(this);
    ui->Edit1->installEventFilter(this);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TjzspForm::SpeedButton1Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TjzspForm::SpeedButton2Click);
    connect(ui->TreeView1, &QTreeWidget::itemDoubleClicked, this, &TjzspForm::SpeedButton1Click);
    connect(ui->TreeView2, &QTreeWidget::itemDoubleClicked, this, &TjzspForm::SpeedButton2Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TjzspForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TjzspForm::BitBtn2Click);
}

TjzspForm::~TjzspForm() { delete ui; }

// Returning true consumes Enter, so it does not travel on to the dialog, where it could press a
// default button.
bool TjzspForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Edit1 && IsEnterKeyPress(event)) {
        Edit1KeyPress(QLatin1Char('\r'));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TjzspForm::FillInHouse() {
    ui->TreeView1->clear();
    ui->TreeView2->clear();
    // clear() has just deleted this root along with its tree, so the pointer must be dropped
    // before MoveRight tests it.
    ToSettleNode = nullptr;
    const QIcon icon = TreeNodeIcon(this);
    InHouseNode = NewTreeNode(QStringLiteral("在店宾客"), icon);
    // The root gets a key of its own in both roles, so the search by bill below does not take it
    // for the head of a party.
    InHouseNode->setData(0, kWristbandRole, NoMatchKey);
    InHouseNode->setData(0, kBillRole, NoMatchKey);
    ui->TreeView1->addTopLevelItem(InHouseNode);

    // Text order of the numbers ("10" before "9"): the first wristband of a
    // bill heads its party.
    Query rows(vexmorDMForm->mainADOC,
               QStringLiteral("select [手牌号],[帐单号] from [顾客开单] order by [手牌号]"));
    rows.open();
    for (; !rows.eof(); rows.next()) {
        const QString wristband = rows.field(0).asString();
        const QString bill = rows.field(1).asString();
        // With rows 101/A, 102/B and 103/A, the first two find no head and go under the root,
        // while 103 finds a node of bill A and becomes a companion of 101.
        QTreeWidgetItem* head = FindTreeNode(ui->TreeView1, [&](QTreeWidgetItem* node) {
            return node->data(0, kBillRole).toString() == bill;
        });
        QTreeWidgetItem* node = NewTreeNode(wristband, icon);
        node->setData(0, kWristbandRole, wristband);
        node->setData(0, kBillRole, bill);
        (head ? head : InHouseNode)->addChild(node);
    }
    rows.close();
    ui->TreeView1->expandAll();
}

// The count is reset along with the trees; the caption shows no number until the first move.
void TjzspForm::OpenForChoice(const QString& selectedUnit) {
    FillInHouse();
    ui->Edit1->setText(selectedUnit);
    ui->Panel5->setText(QStringLiteral("待结帐手牌"));
    ChosenCount = 0;
    PrepareAndShow(this);
}

// Walks heads and companions alike and leaves out the root. With nothing chosen the tree has no
// root either, and the list is empty.
QStringList TjzspForm::ChosenWristbands() const {
    QStringList chosen;
    for (QTreeWidgetItemIterator it(ui->TreeView2); *it; ++it) {
        if (*it != ToSettleNode) chosen << (*it)->text(0);
    }
    return chosen;
}

void TjzspForm::ShowChosenCount() {
    ui->Panel5->setText(QStringLiteral("待结帐手牌：(共") + QString::number(ChosenCount) +
                        QStringLiteral("个)"));
}

// A head moves with its companions unasked. A companion prompts the question: yes moves its whole
// party, no moves it alone. The right root is created on the first move and removed by
// SpeedButton2Click when the last wristband goes back.
void TjzspForm::MoveRight(QTreeWidgetItem* selected, bool expandAllLevels) {
    if (!selected || selected == InHouseNode) return;
    const QIcon icon = TreeNodeIcon(this);
    if (!ToSettleNode) {
        ToSettleNode = NewTreeNode(QStringLiteral("待结手牌"), icon);
        ui->TreeView2->addTopLevelItem(ToSettleNode);
    }
    QTreeWidgetItem* moving = selected;
    if (selected->childCount() == 0 && selected->parent() != InHouseNode &&
        ShowPrompt(QStringLiteral("是否和同伴一起结帐？"), PromptKind::Question, kPromptCaption,
                   this)) {
        moving = selected->parent();  // the companion's whole party
    }
    ChosenCount += CopyWithChildren(moving, ToSettleNode, icon);
    if (expandAllLevels) {
        ui->TreeView2->expandRecursively(ui->TreeView2->indexFromItem(ToSettleNode));
    } else {
        ToSettleNode->setExpanded(true);
    }
    ShowChosenCount();
    // Comes last because the texts are copied from this node. Deleting it takes it out of
    // TreeView1 together with its children, so selected may be gone as well after this line.
    delete moving;
}

void TjzspForm::SpeedButton1Click() { MoveRight(SelectedNode(ui->TreeView1), true); }

// Skips the root, so typing its caption finds nothing. An unknown number stays in the field for
// correction, while a moved one is cleared for the next entry.
void TjzspForm::Edit1KeyPress(QChar key) {
    if (key != QLatin1Char('\r')) return;
    const QString number = ui->Edit1->text().trimmed();
    if (number.isEmpty()) return;
    QTreeWidgetItem* found = FindTreeNode(ui->TreeView1, [&](QTreeWidgetItem* node) {
        return node != InHouseNode && node->text(0) == number;
    });
    if (!found) {
        ShowPrompt(QStringLiteral("手牌\"") + number + QStringLiteral("\"没有发牌或无此手牌！"),
                   PromptKind::Warning, kPromptCaption, this);
        return;
    }
    MoveRight(found, false);
    ui->Edit1->clear();
}

// A head returns with its companions, and a companion takes its head and the others along without
// a question. The party lands directly under the in-house root, after the nodes already there.
void TjzspForm::SpeedButton2Click() {
    QTreeWidgetItem* selected = SelectedNode(ui->TreeView2);
    if (!selected || selected == ToSettleNode) return;
    QTreeWidgetItem* moving = selected;
    // A companion goes back with its party.
    if (selected->parent() != ToSettleNode && selected->childCount() == 0)
        moving = selected->parent();
    ChosenCount -= CopyWithChildren(moving, InHouseNode, TreeNodeIcon(this));
    ShowChosenCount();
    delete moving;
    // Deleting the empty root takes it out of TreeView2; the null pointer tells MoveRight to make
    // a new one.
    if (ChosenCount == 0) {
        delete ToSettleNode;
        ToSettleNode = nullptr;
    }
}

void TjzspForm::BitBtn1Click() {
    const QStringList chosen = ChosenWristbands();
    if (!SyjzForm) return;
    // Nothing chosen is refused there, and the picker stays for the choice.
    PrepareChosenSettlement(*SyjzForm, chosen);
    if (!chosen.isEmpty()) close();
}

void TjzspForm::BitBtn2Click() { close(); }
