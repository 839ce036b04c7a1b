/*
 * Lists the issued vouchers in a grid bound to one shared dataset and leaves issuing and editing
 * to a second dialog. OpenRegister must run first: it resets the inputs, reopens the dataset
 * unfiltered and shows the window modally. Later actions change the dataset or its filter and then
 * call ReloadList to bring the grid into line. Closing the window drops the filter and closes the
 * dataset again.
 */
#include "cashier/voucher_list.h"

#include "cashier/voucher_dialog.h"
#include "db/data_module.h"
#include "platform/data/list_filter.h"
#include "platform/data/query.h"
#include "platform/data/run_after_commit.h"
#include "platform/ui/clock.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "ui_voucher_list.h"

namespace {

// Column widths by position, applied again at each reload; the first column stays hidden.
const QList<int> kRegisterWidths{kHiddenColumn, 100, 100, 160, 100, 200};

Query& Register() { return vexmorDMForm->ADODS_djq; }

}  // namespace

TdjqglForm::TdjqglForm(QWidget* parent) : QDialog(parent), ui(new Ui::TdjqglForm) {
    ui->setupUi(this);
    BindQueryGrid(ui->DBGrid1, &Register());
    ApplyGridLook(ui->DBGrid1, GridLook::striped());
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TdjqglForm::SpeedButton1Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TdjqglForm::SpeedButton2Click);
    connect(ui->SpeedButton3, &QToolButton::clicked, this, &TdjqglForm::SpeedButton3Click);
    connect(ui->SpeedButton4, &QToolButton::clicked, this, &TdjqglForm::SpeedButton4Click);
    connect(ui->DBGrid1, &QAbstractItemView::doubleClicked, this, &TdjqglForm::DBGrid1DblClick);
}

TdjqglForm::~TdjqglForm() { delete ui; }

void TdjqglForm::ReloadList() { ReloadQueryGrid(ui->DBGrid1, kRegisterWidths); }

// The preset day is not applied as a filter here: it takes effect once SpeedButton4Click runs, so
// the window opens with every voucher listed.
void TdjqglForm::OpenRegister() {
    ui->DateEdit1->setDate(Today());
    ui->DateEdit2->setDate(Today());
    ui->MaskEdit1->setStartOfDay();
    ui->MaskEdit2->setEndOfDay();
    Register().close();
    Register().clearFilter();
    Register().open();
    ReloadList();
    PrepareAndShow(this);
}

void TdjqglForm::SpeedButton1Click() {
    if (!FfdjqForm) return;
    FfdjqForm->PrepareToIssue();
    PrepareAndShow(FfdjqForm);
    RunAfterCommit([this] { ReloadList(); });
}

// Without a current row there is nothing to fill the dialog from, so the click does nothing.
void TdjqglForm::SpeedButton2Click() {
    if (!FfdjqForm || !HasCurrentRow(Register())) return;
    FfdjqForm->PrepareToEdit(Register());
    PrepareAndShow(FfdjqForm);
    RunAfterCommit([this] { ReloadList(); });
}

void TdjqglForm::DBGrid1DblClick() { SpeedButton2Click(); }

void TdjqglForm::SpeedButton3Click() {
    if (!HasCurrentRow(Register())) return;
    if (!ShowPrompt(QStringLiteral("确定删除该代金券信息吗？"), PromptKind::Question,
                    kPromptCaption, this))
        return;
    Register().deleteCurrent();
    ReloadList();
}

// Both bounds are inclusive. With the same day in both date fields and times 08:00:00 to 20:00:00,
// a voucher issued at exactly 20:00:00 is listed and one at 20:00:01 is not. An incomplete time
// leaves the current list and filter as they were.
void TdjqglForm::SpeedButton4Click() {
    const QTime startTime = ui->MaskEdit1->time();
    const QTime endTime = ui->MaskEdit2->time();
    if (!startTime.isValid() || !endTime.isValid()) {
        ShowPrompt(QStringLiteral("请输入完整有效的时间（时:分:秒）！"), PromptKind::Warning,
                   kPromptCaption, this);
        (startTime.isValid() ? ui->MaskEdit2 : ui->MaskEdit1)->setFocus();
        return;
    }
    Register().clearFilter();
    const QString column = QStringLiteral("发放时间");
    Register().setFilter(ListFilter::compare(column, ListFilter::Op::GreaterOrEqual,
                                             QDateTime(ui->DateEdit1->date(), startTime)) &&
                         ListFilter::compare(column, ListFilter::Op::LessOrEqual,
                                             QDateTime(ui->DateEdit2->date(), endTime)));
    ReloadList();
}

// QDialog routes accept, reject and the window's close button through done, so the dataset is
// released whichever way the window ends.
void TdjqglForm::done(int result) {
    Register().clearFilter();
    Register().close();
    ReloadList();
    QDialog::done(result);
}
