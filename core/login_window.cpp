#include "core/login_window.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/operator_login.h"
#include "core/shutdown.h"
#include "db/data_module.h"
#include "ui_login_window.h"

TLoginForm::TLoginForm(QWidget* parent) : QDialog(parent), ui(new Ui::TLoginForm) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(343, 200);
    connect(ui->ComboBox1, &QComboBox::activated, this, &TLoginForm::ComboBox1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TLoginForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TLoginForm::BitBtn2Click);

    Query& list = vexmorDMForm->ADODS_list;
    list.close();
    list.setSql(QStringLiteral("select [操作人员] from [操作人员] order by rowid"));
    list.open();
    for (list.first(); !list.eof(); list.next()) {
        ui->ComboBox1->addItem(list.field("操作人员").asString());
    }
    list.close();
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->count() > 0 ? 0 : -1);
    SetOperatorName(ui->ComboBox1->currentText());
    ui->Edit1->clear();
    // The first operator is chosen already: the password is what is typed next.
    ui->Edit1->setFocus();
}

TLoginForm::~TLoginForm() { delete ui; }

void TLoginForm::SetOperatorName(const QString& name) {
    OperatorName = name;
    SetCurrentOperatorName(name);
}

void TLoginForm::ComboBox1Click() {
    SetOperatorName(ui->ComboBox1->currentText());
    ui->Edit1->setFocus();
}

void TLoginForm::BitBtn1Click() {
    if (RefuseOperatorLogin(CheckOperatorLogin(OperatorName, ui->Edit1->text()), ui->ComboBox1,
                            ui->Edit1, QStringLiteral("您输入的密码不对，不能登录！")))
        return;
    // The typed password is not kept in the hidden window.
    ui->Edit1->clear();
    // What the console needs and the program has not made yet, made while
    // the login still shows: the windows it opens (before the company name
    // goes out: some of them keep it), and the board, which nobody sees
    // before a login.
    if (CreateConsoleWindows) CreateConsoleWindows();
    if (MainForm) MainForm->BuildBoardOnce();

    if (SplashForm) {
        SplashForm->hide();
        SplashForm->close();
    }
    hide();

    Query& list = vexmorDMForm->ADODS_list;
    list.close();
    list.setSql(QStringLiteral("select * from [用户信息] order by rowid"));
    list.open();
    const QString companyName =
        list.recordCount() > 0 ? list.field("用户名称").asString() : QString();
    if (MainForm) MainForm->ShowCompanyName(companyName);
    list.close();

    if (MainForm) {
        MainForm->SetStatusPanelText(1, OperatorStatusText(OperatorName));
        MainForm->showMaximized();
        emit MainForm->OperatorLoggedIn();
    }
}

void TLoginForm::BitBtn2Click() { close(); }

void TLoginForm::reject() { close(); }

void TLoginForm::closeEvent(QCloseEvent* event) {
    CloseWithoutBackup();
    event->accept();
    QCoreApplication::exit(0);
}
