/*
 * Adds or changes one row of [手牌房间] through a form that PrepareAdd or PrepareEdit must fill before
 * the dialog is shown. Which of the two ran is kept in AddMode and RowId, and these decide the
 * SQL, the number check and the follow-up work. Confirming first runs the checks, each of which
 * leaves the dialog open with the focus on the wrong field. It then writes in one transaction,
 * reopens the lists and accepts.
 */
#include "settings/unit_dialog.h"

#include "core/board_link.h"
#include "core/room_goods.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/reopen_after_write.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/prompt.h"
#include "settings/unit_number_clash.h"
#include "settings/unit_type_entries.h"
#include "ui_unit_dialog.h"

TspfjForm::TspfjForm(QWidget* parent) : QDialog(parent), ui(new Ui::TspfjForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TspfjForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TspfjForm::BitBtn2Click);
}

TspfjForm::~TspfjForm() { delete ui; }

void TspfjForm::PrepareAdd() {
    ui->ComboBox1->clear();
    AppendUnitTypeEntries(ui->ComboBox1);
    ui->ComboBox1->setCurrentIndex(0);
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit1->setEnabled(true);
    ui->ComboBox1->setEnabled(true);
    AddMode = true;
    RowId = 0;
}

void TspfjForm::PrepareEdit() {
    Query& units = vexmorDMForm->ADODS_spfj;
    ui->ComboBox1->clear();
    AppendUnitTypeEntries(ui->ComboBox1);
    // A unit whose type has no entry gives -1, so nothing is selected and BitBtn1Click later stops
    // at its type check.
    ui->ComboBox1->setCurrentIndex(
        FindUnitTypeEntry(ui->ComboBox1, units.field(QStringLiteral("名称")).asString(),
                          units.field(QStringLiteral("性质")).asString()));
    editedNumber_ = units.field(QStringLiteral("编号")).asString();
    ui->Edit1->setText(editedNumber_);
    ui->Edit2->setText(units.field(QStringLiteral("所在区域")).asString());
    // Both fields are locked but still read on saving, so they must hold the unit's own values.
    ui->Edit1->setEnabled(false);
    ui->ComboBox1->setEnabled(false);
    AddMode = false;
    RowId = units.field(QStringLiteral("ID")).asInt();
}

void TspfjForm::BitBtn1Click() {
    const std::optional<UnitTypeKey> type = ChosenUnitType(ui->ComboBox1);
    if (!type) {
        ShowPrompt(QStringLiteral("所属项目不合法！"), PromptKind::Error);
        ui->ComboBox1->setFocus();
        return;
    }
    const QString number = ui->Edit1->text().trimmed();
    if (number.isEmpty()) {
        ShowPrompt(QStringLiteral("编号不能为空！"), PromptKind::Error);
        ui->Edit1->setFocus();
        return;
    }
    // Only a new room gets a goods item, so wristbands and edited units skip the goods code check.
    const bool newRoom = AddMode && type->isRoomType();
    if (newRoom && !NumbersUsedAsGoodsCodes({number}).isEmpty()) {
        ShowPrompt(RoomNumberIsGoodsCodeText(number), PromptKind::Error);
        ui->Edit1->setFocus();
        return;
    }
    // A unit that keeps its number keeps it, even where an older database
    // already repeats it.
    const bool numberChanges =
        AddMode || number.compare(editedNumber_.trimmed(), Qt::CaseInsensitive) != 0;
    // An edit of "A1" that still reads "a1" counts as unchanged and is not looked up. A changed
    // number is compared with every row but the edited one.
    if (numberChanges && !FirstTakenUnitNumber({number}, AddMode ? 0 : RowId).isEmpty()) {
        ShowPrompt(UnitNumberTakenText(number), PromptKind::Warning);
        ui->Edit1->setFocus();
        return;
    }

    Query& units = vexmorDMForm->ADODS_spfj;
    Query& goods = vexmorDMForm->ADODS_spxx;
    ReopenAfterWrite lists{&units, newRoom ? &goods : nullptr};
    {
        // The update leaves [状态], [来宾手牌] and [人数] as they are; only an insert sets them, to '可供',
        // empty and 0.
        TransactionGuard guard(vexmorDMForm->mainADOC);
        Query& change = ChangeQuery(
            AddMode ? QStringLiteral(
                          "insert into [手牌房间] ([编号],[类型],[名称],[性质],[状态],"
                          "[所在区域],[来宾手牌],[人数]) values (:bh,:lx,:mc,:xz,'可供',:szqy,"
                          "'',0)")
                    : QStringLiteral(
                          "update [手牌房间] set [编号]=:bh,[类型]=:lx,[名称]=:mc,[性质]=:xz,"
                          "[所在区域]=:szqy where [ID]=:id"));
        change.bindText(QStringLiteral("bh"), number);
        change.bindText(QStringLiteral("lx"), type->kind);
        change.bindText(QStringLiteral("mc"), type->name);
        change.bindText(QStringLiteral("xz"), type->nature);
        change.bindText(QStringLiteral("szqy"), ui->Edit2->text().trimmed());
        // Only the update text has the :id parameter.
        if (!AddMode) change.bindInt(QStringLiteral("id"), RowId);
        change.exec();
        change.close();
        if (newRoom) InsertRoomGoodsItem(number, type->name, ReadRoomGoodsTerms(*type));
        // The callback takes its own copy of the type and must be registered before the commit.
        if (AddMode) guard.afterCommit([key = *type] { RefreshBoardTabIfShown(key); });
        guard.commit();
    }
    lists.reopen();
    accept();
}

void TspfjForm::BitBtn2Click() { reject(); }
