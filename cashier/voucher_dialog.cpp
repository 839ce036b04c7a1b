/*
 * Issues a numbered range of vouchers or changes a single one, in the same dialog. The caller
 * first runs PrepareToIssue or PrepareToEdit, which fill the inputs and set AddMode; BitBtn1Click
 * then picks IssueRange or SaveChange by it. Both check the inputs before touching any data, close
 * the register's dataset for the write and leave its reopening to a ReopenRegisterOnExit object.
 * They return true only after the write, and only then is the dialog accepted; a refusal keeps it
 * open with the inputs in place.
 */
#include "cashier/voucher_dialog.h"

#include "cashier/voucher_range.h"
#include "core/money.h"
#include "core/sentinels.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/data/run_after_commit.h"
#include "platform/ui/clock.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/numeric_text.h"
#include "platform/ui/prompt.h"
#include "ui_voucher_dialog.h"

namespace {

// The result is false in every case, so that a check can show its message, move the focus and
// leave the save in one return statement.
bool Refuse(QWidget* window, const QString& text, PromptKind kind, QWidget* focus) {
    ShowPrompt(text, kind, kPromptCaption, window);
    focus->setFocus();
    return false;
}

// The face value, in cents and above 0 (a voucher of no or of negative
// value is refused alike), and the issue time, complete; false after the
// message that refused one of them.
bool ReadFaceAndIssueTime(QWidget* window, Ui::TffdjqForm& ui, double* face, QDateTime* issued) {
    *face = RoundToCents(ui.CurrencyEdit1->value());
    if (CompareMoney(*face, 0) <= 0)
        return Refuse(window, QStringLiteral("票面金额不能为零！"), PromptKind::Error,
                      ui.CurrencyEdit1);
    const QTime time = ui.MaskEdit1->time();
    if (!time.isValid())
        return Refuse(window, QStringLiteral("请输入完整有效的时间（时:分:秒）！"),
                      PromptKind::Warning, ui.MaskEdit1);
    *issued = QDateTime(ui.DateEdit1->date(), time);
    return true;
}

// The register's dataset reopened after a save: once the vouchers are
// written, as a step of its own whose failure is reported; after a failed
// write, quietly.
class ReopenRegisterOnExit {
  public:
    // Runs on every way out of the save, an early exception included, so the register does not
    // stay closed. The flag tells the two cases apart.
    ~ReopenRegisterOnExit() {
        if (written_) {
            RunAfterCommit([] { vexmorDMForm->ADODS_djq.open(); });
            return;
        }
        // This branch can run while another exception is on its way, and an exception leaving a
        // destructor would end the program.
        try {
            vexmorDMForm->ADODS_djq.open();
        } catch (...) {
            // The error that ended the save is the one reported.
        }
    }
    void written() { written_ = true; }

  private:
    bool written_ = false;
};

}  // namespace

TffdjqForm::TffdjqForm(QWidget* parent) : QDialog(parent), ui(new Ui::TffdjqForm) {
    ui->setupUi(this);
    setFixedSize(size());
    // The texts themselves are stored in [是否有效], and PrepareToEdit finds them again by text. The
    // first one is the default for new vouchers.
    ui->ComboBox1->addItems({QStringLiteral("有效"), QStringLiteral("无效")});
    for (QLineEdit* edit : {ui->Edit1, ui->Edit2})
        FilterNumericKey(edit, NumericKind::WholeNumber, QStringLiteral("代金券编号过大！"));
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TffdjqForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TffdjqForm::BitBtn2Click);
}

TffdjqForm::~TffdjqForm() { delete ui; }

void TffdjqForm::PrepareToIssue() {
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit3->clear();
    ui->ComboBox1->setCurrentIndex(0);
    ui->CurrencyEdit1->setValue(0);
    const QDateTime now = Now();
    ui->DateEdit1->setDate(now.date());
    ui->MaskEdit1->setTime(now.time());
    // Undoes the lock that PrepareToEdit puts on the number when the same dialog was used for a
    // change before.
    ui->Edit1->setEnabled(true);
    AddMode = true;
}

// Copies everything the save will need, RowId included, so SaveChange no longer depends on the
// row. The voucher number is shown but locked, and SaveChange does not write it.
void TffdjqForm::PrepareToEdit(const Query& row) {
    ui->Edit1->setText(row.field(QStringLiteral("代金券编号")).asString());
    ui->Edit1->setEnabled(false);
    ui->Edit2->clear();
    ui->Edit3->setText(row.field(QStringLiteral("说明")).asString());
    ui->ComboBox1->setCurrentIndex(
        ui->ComboBox1->findText(row.field(QStringLiteral("是否有效")).asString()));
    ui->CurrencyEdit1->setValue(row.field(QStringLiteral("票面金额")).asDouble());
    const QDateTime issued = row.field(QStringLiteral("发放时间")).asDateTime();
    ui->DateEdit1->setDate(issued.date());
    ui->MaskEdit1->setTime(issued.time());
    AddMode = false;
    RowId = row.field(QStringLiteral("编号")).asInt();
}

void TffdjqForm::BitBtn1Click() {
    // Accepting is a step of its own after the write. By then the save has returned, so its
    // transaction has ended and the register has been reopened.
    if (AddMode ? IssueRange() : SaveChange()) RunAfterCommit([this] { accept(); });
}

void TffdjqForm::BitBtn2Click() { reject(); }

bool TffdjqForm::IssueRange() {
    if (ui->Edit1->text().trimmed().isEmpty())
        return Refuse(this, QStringLiteral("代金券起始编号不能为空！"), PromptKind::Error,
                      ui->Edit1);
    if (ui->Edit2->text().trimmed().isEmpty())
        return Refuse(this, QStringLiteral("代金券终止编号不能为空！"), PromptKind::Error,
                      ui->Edit2);
    // Read as int, with no value when the text does not fit; hence the message that the number is
    // too large.
    const std::optional<int> start = WholeNumberInEdit(ui->Edit1);
    if (!start)
        return Refuse(this, QStringLiteral("代金券编号过大！"), PromptKind::Error, ui->Edit1);
    const std::optional<int> end = WholeNumberInEdit(ui->Edit2);
    if (!end) return Refuse(this, QStringLiteral("代金券编号过大！"), PromptKind::Error, ui->Edit2);
    // Judged once and used in three places: a reversed range is refused at once, one that is too
    // large after the face value and time are checked, and the question comes last, when nothing
    // else can refuse the save.
    const VoucherRange range = JudgeVoucherRange(*start, *end);
    if (range == VoucherRange::Reversed)
        return Refuse(this, QStringLiteral("代金券起始编号不能大于终止编号！"), PromptKind::Warning,
                      ui->Edit1);
    double face = 0;
    QDateTime issued;
    if (!ReadFaceAndIssueTime(this, *ui, &face, &issued)) return false;
    if (range == VoucherRange::TooMany)
        return Refuse(this, QStringLiteral("一次最多发放100000张代金券！"), PromptKind::Warning,
                      ui->Edit2);
    if (range == VoucherRange::Ask &&
        !ShowPrompt(QStringLiteral("确定要发放") + QString::number(VoucherRangeSize(*start, *end)) +
                        QStringLiteral("张代金券吗？"),
                    PromptKind::Question, kPromptCaption, this))
        return false;
    // The marker goes into the edit itself, because the note is read from there when it is bound
    // below.
    if (ui->Edit3->text().trimmed().isEmpty()) ui->Edit3->setText(EmptyTextMarker);

    // Closed only after the last check, so a refused save leaves the register open.
    vexmorDMForm->ADODS_djq.close();
    // Declared before the transaction guard and so destroyed after it: the transaction has ended,
    // committed or not, when the register is read again.
    ReopenRegisterOnExit reopen;
    // The whole range or nothing.
    TransactionGuard guard(vexmorDMForm->mainADOC);
    Query& insert = ChangeQuery(QStringLiteral(
        "insert into [代金券] ([代金券编号],[票面金额],[发放时间],[是否有效],[说明]) "
        "values(:djqbh,:pmje,:ffsj,:sfyx,:sm)"));
    // Only the number changes from row to row; the rest stays bound.
    insert.bindDouble(QStringLiteral("pmje"), face);
    insert.bindDateTime(QStringLiteral("ffsj"), issued);
    insert.bindText(QStringLiteral("sfyx"), ui->ComboBox1->currentText().trimmed());
    insert.bindText(QStringLiteral("sm"), ui->Edit3->text().trimmed());
    const QString numberParameter = QStringLiteral("djqbh");
    // Both ends are included: 1001 to 1100 writes 100 rows, and equal numbers write one. The
    // counter is wider than int because with the largest int as the end, an int counter would
    // overflow before it could pass the end.
    for (qint64 number = *start; number <= *end; ++number) {
        insert.bindInt(numberParameter, number);
        insert.exec();
    }
    guard.commit();
    // Reached only when the commit did not throw; a failed commit takes the quiet reopening.
    reopen.written();
    return true;
}

// A single update succeeds or fails as a whole, so no transaction guard is used here. The row is
// found by RowId, which PrepareToEdit must have set.
bool TffdjqForm::SaveChange() {
    double face = 0;
    QDateTime issued;
    if (!ReadFaceAndIssueTime(this, *ui, &face, &issued)) return false;

    vexmorDMForm->ADODS_djq.close();
    ReopenRegisterOnExit reopen;
    Query& update = ChangeQuery(
        QStringLiteral("update [代金券] set [票面金额]=:pmje,[发放时间]=:ffsj,[是否有效]=:sfyx,"
                       "[说明]=:sm where [编号]=:bh"));
    update.bindDouble(QStringLiteral("pmje"), face);
    update.bindDateTime(QStringLiteral("ffsj"), issued);
    update.bindText(QStringLiteral("sfyx"), ui->ComboBox1->currentText().trimmed());
    update.bindText(QStringLiteral("sm"), ui->Edit3->text().trimmed());
    update.bindInt(QStringLiteral("bh"), RowId);
    update.exec();
    reopen.written();
    return true;
}
