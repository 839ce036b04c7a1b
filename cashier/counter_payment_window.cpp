/*
 * Takes the payment of a counter sale: PrepareForSale loads the sale, typing the money handed over
 * updates the change, and confirming passes the whole window to CommitCounterSale. The small
 * accessors read the controls as they stand at the call. The window is reused, so PrepareForSale
 * must run before each showing.
 */
#include "cashier/counter_payment_window.h"

#include "cashier/counter_sale_commit.h"
#include "core/money.h"
#include "ui_counter_payment_window.h"

TposjzForm::TposjzForm(QWidget* parent) : QDialog(parent), ui(new Ui::TposjzForm) {
    ui->setupUi(this);
    setFixedSize(size());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    connect(ui->CurrencyEdit1, &QLineEdit::textChanged, this, &TposjzForm::CurrencyEdit1Change);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TposjzForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TposjzForm::BitBtn2Click);
    FormCreate();
}

TposjzForm::~TposjzForm() { delete ui; }

void TposjzForm::FormCreate() {
    ui->ComboBox1->clear();
    // The order of the names must match the values of PayMethod, since Method() casts the chosen
    // index.
    ui->ComboBox1->addItems(PayMethodNames());
    StoredValueMember = false;
    ui->CheckBox1->setChecked(true);
}

void TposjzForm::PrepareForSale(const QString& number, double total, bool storedValueMember,
                                const QString& memberNumber, const QString& memberName) {
    Figures.number = number;
    // Stored before the edit is filled, because a changed text runs CurrencyEdit1Change at once
    // and that subtracts this amount.
    Figures.amount = total;
    ui->CurrencyEdit1->setValue(total);
    Figures.change = 0;
    ShowFigures();
    // A stored-value member pays the exact total, so the edit is locked at it and the change stays
    // 0.
    ui->CurrencyEdit1->setEnabled(!storedValueMember);
    ui->ComboBox1->setCurrentIndex(storedValueMember ? 1 : 0);
    StoredValueMember = storedValueMember;
    MemberNumber = memberNumber;
    MemberName = memberName;
}

void TposjzForm::ShowFigures() {
    const QString amount = FormatMoney(Figures.amount);
    ui->Label8->setText(Figures.number);
    ui->Label9->setText(amount);
    ui->Label10->setText(amount);
    ui->Label11->setText(amount);
    ui->Label12->setText(FormatMoney(Figures.change));
}

double TposjzForm::HandedOver() const { return ui->CurrencyEdit1->value(); }

PayMethod TposjzForm::Method() const { return PayMethod(ui->ComboBox1->currentIndex()); }

bool TposjzForm::PrintsReceipt() const { return ui->CheckBox1->isChecked(); }

void TposjzForm::FocusHandedOver() { ui->CurrencyEdit1->setFocus(); }

void TposjzForm::FocusMethod() { ui->ComboBox1->setFocus(); }

void TposjzForm::CurrencyEdit1Change() {
    // Handing over 100 for 85 shows 15; while less than the total is typed, the change is
    // negative.
    Figures.change = ui->CurrencyEdit1->value() - Figures.amount;
    ShowFigures();
}

void TposjzForm::BitBtn1Click() { CommitCounterSale(*this); }

void TposjzForm::BitBtn2Click() { reject(); }
