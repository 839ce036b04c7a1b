#include "settings/shift_change_login.h"

#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/login_window.h"
#include "core/operator_login.h"
#include "db/pick_list_fill.h"
#include "platform/ui/enter_moves_focus.h"
#include "settings/shift_handover.h"
#include "ui_shift_change_login.h"

TreloginForm::TreloginForm(QWidget* parent) : QDialog(parent), ui(new Ui::TreloginForm) {
    ui->setupUi(this);
    setFixedSize(220, 154);
    EnterMovesFocus(this);
    connect(ui->ComboBox1, &QComboBox::activated, this, &TreloginForm::ComboBox1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TreloginForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TreloginForm::BitBtn2Click);
}

TreloginForm::~TreloginForm() { delete ui; }

void TreloginForm::Prepare() {
    ui->ComboBox1->clear();
    AppendFirstColumn(ui->ComboBox1,
                      QStringLiteral("select [操作人员] from [操作人员] order by rowid"));
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->count() > 0 ? 0 : -1);
    ui->Edit1->clear();
}

void TreloginForm::ComboBox1Click() { ui->Edit1->setFocus(); }

void TreloginForm::BitBtn1Click() {
    const QString incoming = ui->ComboBox1->currentText();
    if (RefuseOperatorLogin(CheckOperatorLogin(incoming, ui->Edit1->text()), ui->ComboBox1,
                            ui->Edit1, QStringLiteral("您输入的密码不对，不能换班登录！")))
        return;
    // The typed password is not kept in the window, whatever follows.
    ui->Edit1->clear();
    if (!HbdlForm) return;
    // The amounts are checked once more right before they are recorded; a
    // refusal sends the operator back to the handover window to correct them.
    if (!HbdlForm->HandOverAmountsStand()) {
        reject();
        return;
    }
    HbdlForm->RecordHandover(incoming);

    auto* login = MainForm ? qobject_cast<TLoginForm*>(MainForm->LoginForm) : nullptr;
    if (login) {
        login->SetOperatorName(incoming);
    } else {
        SetCurrentOperatorName(incoming);
    }
    if (MainForm) MainForm->SetStatusPanelText(1, OperatorStatusText(incoming));
    HbdlForm->accept();  // the handover log's filter off, closed
    accept();
}

void TreloginForm::BitBtn2Click() { reject(); }
