/*
 * Creates a whole run of units of one type from a first and a last number. BitBtn1Click checks the
 * input step by step, each refusal putting the focus on a field to correct, then builds the
 * numbers, looks for clashes and inserts all units in one transaction. Room types also get a goods
 * item for each number, which is why rooms have an extra check and a second list to refresh.
 */
#include "settings/unit_batch_dialog.h"

#include "core/board_link.h"
#include "core/room_goods.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/reopen_after_write.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/numeric_text.h"
#include "platform/ui/prompt.h"
#include "settings/batch_unit_numbers.h"
#include "settings/unit_number_clash.h"
#include "settings/unit_type_entries.h"
#include "ui_unit_batch_dialog.h"

TplspfjForm::TplspfjForm(QWidget* parent) : QDialog(parent), ui(new Ui::TplspfjForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    FilterNumericKey(ui->Edit1, NumericKind::WholeNumber);
    FilterNumericKey(ui->Edit2, NumericKind::WholeNumber);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TplspfjForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TplspfjForm::BitBtn2Click);
}

TplspfjForm::~TplspfjForm() { delete ui; }

void TplspfjForm::PrepareAdd() {
    ui->ComboBox1->clear();
    AppendUnitTypeEntries(ui->ComboBox1);
    ui->ComboBox1->setCurrentIndex(0);
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit3->clear();
    ui->Edit4->clear();
    ui->RadioButton1->setChecked(true);
}

void TplspfjForm::BitBtn1Click() {
    if (ui->Edit1->text().trimmed().isEmpty()) {
        ShowPrompt(QStringLiteral("起始编号不能为空！"), PromptKind::Error);
        ui->Edit1->setFocus();
        return;
    }
    if (ui->Edit2->text().trimmed().isEmpty()) {
        ShowPrompt(QStringLiteral("终止编号不能为空！"), PromptKind::Error);
        ui->Edit2->setFocus();
        return;
    }
    const std::optional<int> from = WholeNumberInEdit(ui->Edit1);
    const std::optional<int> to = WholeNumberInEdit(ui->Edit2);
    // Neither text is empty at this point, so a missing value means the text is not a usable whole
    // number. The pairs keep each bound with its field, so the first bad one gets the focus.
    for (const auto& [bound, edit] : {std::pair{from, ui->Edit1}, std::pair{to, ui->Edit2}}) {
        if (!bound) {
            ShowPrompt(kNotANumberText, PromptKind::Warning);
            edit->setFocus();
            return;
        }
    }
    // Equal bounds are allowed: 5 to 5 is a batch of one.
    if (*from > *to) {
        ShowPrompt(QStringLiteral("起始编号不能大于终止编号！"), PromptKind::Warning);
        ui->Edit1->setFocus();
        return;
    }
    // Tested before the numbers are built, so an oversized range costs neither memory nor queries.
    if (UnitBatchTooLarge(*from, *to)) {
        ShowPrompt(kUnitBatchTooLargeText, PromptKind::Warning);
        ui->Edit2->setFocus();
        return;
    }
    const std::optional<UnitTypeKey> type = ChosenUnitType(ui->ComboBox1);
    if (!type) {
        ShowPrompt(QStringLiteral("所属项目不合法！"), PromptKind::Error);
        ui->ComboBox1->setFocus();
        return;
    }
    const QStringList numbers =
        BatchUnitNumbers(*from, *to, ui->Edit3->text().trimmed(), ui->RadioButton1->isChecked());
    const bool rooms = type->isRoomType();
    // A room's number is also used for its goods item, so room 301 is refused if a goods item
    // already has the code 301. Other types add no goods and skip this.
    if (rooms) {
        const QStringList used = NumbersUsedAsGoodsCodes(numbers);
        if (!used.isEmpty()) {
            ShowPrompt(RoomNumberIsGoodsCodeText(used.first()), PromptKind::Error);
            ui->Edit1->setFocus();
            return;
        }
    }
    // A batch that would repeat a number is refused whole.
    const QString taken = FirstTakenUnitNumber(numbers);
    if (!taken.isEmpty()) {
        ShowPrompt(UnitNumberTakenText(taken), PromptKind::Warning);
        ui->Edit1->setFocus();
        return;
    }
    const QString location = ui->Edit4->text().trimmed();

    Query& units = vexmorDMForm->ADODS_spfj;
    Query& goods = vexmorDMForm->ADODS_spxx;
    // The goods list changes only for rooms; for other types its place is null.
    ReopenAfterWrite lists{&units, rooms ? &goods : nullptr};
    {
        // One transaction spans the batch: if the fifth of ten inserts fails, the first four are
        // not kept either.
        TransactionGuard guard(vexmorDMForm->mainADOC);
        for (const QString& number : numbers) {
            Query& change = ChangeQuery(QStringLiteral(
                "insert into [手牌房间] ([编号],[类型],[名称],[性质],[状态],[所在区域],[来宾手牌],"
                "[人数]) values (:bh,:lx,:mc,:xz,'可供',:szqy,'',0)"));
            change.bindText(QStringLiteral("bh"), number);
            change.bindText(QStringLiteral("lx"), type->kind);
            change.bindText(QStringLiteral("mc"), type->name);
            change.bindText(QStringLiteral("xz"), type->nature);
            change.bindText(QStringLiteral("szqy"), location);
            change.exec();
            change.close();
        }
        if (rooms) {
            // Read once, because all numbers of the batch share the same type and so the same
            // terms.
            const RoomGoodsTerms terms = ReadRoomGoodsTerms(*type);
            for (const QString& number : numbers) InsertRoomGoodsItem(number, type->name, terms);
        }
        // The type is copied into the callback, and the board is refreshed only after the commit,
        // so it does not show units that were never stored.
        guard.afterCommit([key = *type] { RefreshBoardTabIfShown(key); });
        guard.commit();
    }
    // Outside the transaction's block, so the lists are read again after the units have been
    // committed.
    lists.reopen();
    accept();
}

void TplspfjForm::BitBtn2Click() { reject(); }
