#include "cashier/combined_payment_window.h"

#include "ui_combined_payment_window.h"

TlhjzForm::TlhjzForm(QWidget* parent) : QDialog(parent), ui(new Ui::TlhjzForm) {
    ui->setupUi(this);
    FormCreate();
}

TlhjzForm::~TlhjzForm() { delete ui; }

void TlhjzForm::FormCreate() {
    CreditBillMode = false;
    CardMode = 0;
    CardAmount = 0;
}

void TlhjzForm::OpenForCombinedPayment() {}

void TlhjzForm::OpenAfterCardChoice(int cardMode, double cardAmount, bool creditBillMode) {
    CardMode = cardMode;
    CardAmount = cardAmount;
    CreditBillMode = creditBillMode;
}

void TlhjzForm::BitBtn3Click() {}

void TlhjzForm::BitBtn4Click() { reject(); }
