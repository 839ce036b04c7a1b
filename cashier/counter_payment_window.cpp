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
    ui->ComboBox1->addItems({QStringLiteral("现金"), QStringLiteral("储值卡"),
                             QStringLiteral("微信"), QStringLiteral("支付宝"),
                             QStringLiteral("银行卡")});
    StoredValueMember = false;
    ui->CheckBox1->setChecked(true);
}

void TposjzForm::PrepareForSale(const QString& number, double total, bool storedValueMember,
                                const QString& memberNumber, const QString& memberName) {
    const QString totalText = FormatMoney(total);
    ui->Label8->setText(number);
    ui->Label9->setText(totalText);
    ui->Label10->setText(totalText);
    ui->Label11->setText(totalText);
    ui->CurrencyEdit1->setValue(total);
    ui->Label12->setText(FormatMoney(0));
    ui->CurrencyEdit1->setEnabled(!storedValueMember);
    ui->ComboBox1->setCurrentIndex(storedValueMember ? 1 : 0);
    StoredValueMember = storedValueMember;
    MemberNumber = memberNumber;
    MemberName = memberName;
}

void TposjzForm::CurrencyEdit1Change() {
    ui->Label12->setText(FormatMoney(ui->CurrencyEdit1->value() - ParseMoney(ui->Label11->text())));
}

void TposjzForm::BitBtn1Click() { CommitCounterSale(*this); }

void TposjzForm::BitBtn2Click() { reject(); }
