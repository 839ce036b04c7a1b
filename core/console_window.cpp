#include "core/console_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>

#include "core/operation_manual.h"
#include "core/shutdown.h"
#include "db/installation.h"
#include "platform/ui/modal.h"
#include "settings/copyright_window.h"
#include "settings/introduction_window.h"
#include "ui_console_window.h"

TmainForm::TmainForm(QWidget* parent) : QMainWindow(parent), ui(new Ui::TmainForm) {
    ui->setupUi(this);
    constexpr std::array<int, 3> widths = {400, 160, 300};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(ui->StatusBar1);
        panels_[i]->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        panels_[i]->setFixedWidth(widths[i]);
        ui->StatusBar1->addWidget(panels_[i]);
    }
    panels_[0]->setText(QStringLiteral(" 蔚川休闲会所管理系统"));
    connect(ui->N6, &QAction::triggered, this, &TmainForm::N6Click);
    connect(ui->N7, &QAction::triggered, this, &TmainForm::N7Click);
    connect(ui->N8, &QAction::triggered, this, &TmainForm::N8Click);
    connect(ui->N10, &QAction::triggered, this, &TmainForm::N10Click);
}

TmainForm::~TmainForm() { delete ui; }

QString TmainForm::StatusPanelText(int panel) const {
    return panels_.at(static_cast<size_t>(panel))->text();
}

void TmainForm::SetStatusPanelText(int panel, const QString& text) {
    panels_.at(static_cast<size_t>(panel))->setText(text);
}

void TmainForm::ShowCompanyName(const QString& companyName) {
    setWindowTitle(ConsoleCaption(companyName));
    SetStatusPanelText(2, CompanyStatusText(companyName));
}

void TmainForm::N6Click() { OpenOperationManual(ProgramFolder()); }

void TmainForm::N7Click() { ExitSystem(LoginForm); }

void TmainForm::N8Click() {
    if (BqxxForm) PrepareAndShow(BqxxForm);
}

void TmainForm::N10Click() {
    if (XtjsForm) PrepareAndShow(XtjsForm);
}

void TmainForm::closeEvent(QCloseEvent* event) {
    if (ExitSystem(LoginForm)) {
        event->accept();
    } else {
        event->ignore();
    }
}

QString ConsoleCaption(const QString& companyName) {
    return QStringLiteral("蔚川休闲会所管理系统6.2版     用户名称：") + companyName;
}

QString CompanyStatusText(const QString& companyName) {
    return QStringLiteral(" 本软件使用单位：") + companyName;
}

QString OperatorStatusText(const QString& operatorName) {
    return QStringLiteral(" 操作人员：") + operatorName;
}
