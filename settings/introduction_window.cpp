/*
 * Shows a window of fixed size whose content comes from the generated form; its button accepts and
 * closes it.
 */
#include "settings/introduction_window.h"

#include "ui_introduction_window.h"

TxtjsForm::TxtjsForm(QWidget* parent) : QDialog(parent), ui(new Ui::TxtjsForm) {
    ui->setupUi(this);
    setFixedSize(size());
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TxtjsForm::BitBtn1Click);
}

TxtjsForm::~TxtjsForm() { delete ui; }

void TxtjsForm::BitBtn1Click() { accept(); }
