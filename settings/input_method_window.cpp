/*
 * Lets the user pick an installed input-method framework and writes its name to the settings file.
 * The list is filled once in the constructor, but showEvent clears the choice at each showing, so
 * the name stored before is not preselected.
 */
#include "settings/input_method_window.h"

#include "core/input_method.h"
#include "core/settings_file.h"
#include "platform/ui/enter_moves_focus.h"
#include "ui_input_method_window.h"

TsrfForm::TsrfForm(QWidget* parent)
    : QDialog(parent), SettingsFile(SettingsFilePath()), ui(new Ui::TsrfForm) {
    ui->setupUi(this);
    setFixedSize(size());
    EnterMovesFocus(this);
    ui->ComboBox1->addItems(InstalledInputMethodFrameworks());
    ui->ComboBox1->setCurrentIndex(-1);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TsrfForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TsrfForm::BitBtn2Click);
}

TsrfForm::~TsrfForm() { delete ui; }

void TsrfForm::BitBtn1Click() {
    // Confirming without a choice therefore replaces a stored name with an empty one.
    const QString name =
        ui->ComboBox1->currentIndex() < 0 ? QString() : ui->ComboBox1->currentText().trimmed();
    WriteInputMethodName(SettingsFile, name);
    accept();
}

void TsrfForm::BitBtn2Click() { reject(); }

void TsrfForm::showEvent(QShowEvent* event) {
    ui->ComboBox1->setCurrentIndex(-1);
    QDialog::showEvent(event);
}
