/*
 * Lets an operator grant a reduction on the bill of the cashier window. OpenFor takes the amount
 * due as the fixed base amount_, resets the inputs and shows the dialog. Each edit of the figure
 * recalculates after_ and reduction_ from that base, by the mode of the ticked radio button.
 * Confirming checks the operator's password first and the limits of the mode second; HandBack then
 * writes the results into the bill and has the cashier window show them. Cancelling leaves the
 * bill untouched.
 */
#include "cashier/signing_discount_window.h"

#include "cashier/settlement_window.h"
#include "core/current_operator.h"
#include "core/money.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "db/password_form.h"
#include "platform/data/query.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/modal.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/numeric_text.h"
#include "platform/ui/prompt.h"
#include "ui_signing_discount_window.h"

namespace {

const QString kByAmount = QStringLiteral("签单扣减金额：");
const QString kByRate = QStringLiteral("签单打折比例：");
const QString kFinalAmount = QStringLiteral("最终收取金额：");

}  // namespace

TjdyhForm::TjdyhForm(QWidget* parent) : QDialog(parent), ui(new Ui::TjdyhForm) {
    ui->setupUi(this);
    setFixedSize(size());
    FilterNumericKey(ui->Edit3, NumericKind::Money, kNotANumberText);
    EnterMovesFocus(this);
    connect(ui->RadioButton1, &QRadioButton::clicked, this, &TjdyhForm::RadioButton1Click);
    connect(ui->RadioButton2, &QRadioButton::clicked, this, &TjdyhForm::RadioButton2Click);
    connect(ui->RadioButton3, &QRadioButton::clicked, this, &TjdyhForm::RadioButton3Click);
    connect(ui->Edit3, &QLineEdit::textChanged, this, &TjdyhForm::Edit3Change);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TjdyhForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TjdyhForm::BitBtn2Click);
}

TjdyhForm::~TjdyhForm() { delete ui; }

void TjdyhForm::OpenFor(TsyjzForm& settlement) {
    // Kept as a plain pointer for HandBack; the cashier window is not owned here and has to
    // outlive the showing.
    settlement_ = &settlement;
    ui->ComboBox1->clear();
    Query operators(vexmorDMForm->mainADOC,
                    QStringLiteral("select [操作人员] from [操作人员] order by rowid"));
    operators.open();
    for (; !operators.eof(); operators.next())
        ui->ComboBox1->addItem(operators.field(0).asString());
    operators.close();
    // When the current operator is not in the list, findText gives -1 and no name is chosen.
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->findText(CurrentOperatorName()));

    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit3->clear();
    ui->RadioButton1->setChecked(true);
    // setChecked does not emit clicked, so ChooseMode does not run and the mode has to be set here
    // by hand.
    shownMode_ = Mode::ByAmount;
    amount_ = settlement.Bill.due;
    after_ = amount_;
    reduction_ = 0;
    ShowFigures();
    PrepareAndShow(this);
}

void TjdyhForm::ShowFigures() {
    ui->Label6->setText(shownMode_ == Mode::ByRate        ? kByRate
                        : shownMode_ == Mode::FinalAmount ? kFinalAmount
                                                          : kByAmount);
    ui->Label11->setVisible(shownMode_ == Mode::ByRate);
    ui->Label8->setText(FormatMoney(amount_));
    ui->Label9->setText(FormatMoney(after_));
    ui->Label10->setText(FormatMoney(reduction_));
}

void TjdyhForm::RadioButton1Click() { ChooseMode(Mode::ByAmount); }
void TjdyhForm::RadioButton2Click() { ChooseMode(Mode::ByRate); }
void TjdyhForm::RadioButton3Click() { ChooseMode(Mode::FinalAmount); }

void TjdyhForm::ChooseMode(Mode mode) {
    shownMode_ = mode;
    // Clearing a filled edit runs Edit3Change at once with an input of 0, which in the
    // final-amount mode would make the whole amount a reduction. The figures are therefore reset
    // after the clear, not before it.
    ui->Edit3->clear();
    after_ = amount_;
    reduction_ = 0;
    ShowFigures();
}

std::optional<double> TjdyhForm::Input() const {
    if (ui->Edit3->text().trimmed().isEmpty()) return 0.0;
    return NumberInEdit(ui->Edit3);
}

// The three modes reach the same figures by different inputs. On an amount of 200, a reduction of
// 30, a rate of 0.85 and a final amount of 170 each give 170 to pay and 30 off. The base is always
// amount_, so typing digit by digit does not add up reductions.
void TjdyhForm::Edit3Change() {
    const std::optional<double> v = Input();
    if (!v) return;  // no number yet: the results keep what they showed
    const double a = amount_;
    double after = a - *v;
    double reduction = *v;
    if (ui->RadioButton2->isChecked()) {
        after = a * *v;
        reduction = a * (1 - *v);
    } else if (ui->RadioButton3->isChecked()) {
        after = *v;
        reduction = a - *v;
    }
    after_ = after;
    reduction_ = reduction;
    ShowFigures();
}

void TjdyhForm::BitBtn1Click() {
    Query& signer = ChangeQuery(
        QStringLiteral("select [操作密码] from [操作人员] where [操作人员]=:czry order by rowid"));
    signer.bindText(QStringLiteral("czry"), ui->ComboBox1->currentText());
    signer.open();
    // No row for the chosen name ends the attempt; the dialog stays open and the bill is
    // unchanged.
    if (signer.eof()) {
        signer.close();
        return;
    }
    // The comparison is done while the row is still open; the query is closed before any prompt
    // can appear.
    const bool matched = MatchOperatorPassword(ui->Edit1->text(), signer.field(0).asString());
    signer.close();
    if (!matched) {
        ShowPrompt(QStringLiteral("签单密码不正确！"), PromptKind::Warning, kPromptCaption, this);
        ui->Edit1->clear();
        ui->Edit1->setFocus();
        return;
    }

    const std::optional<double> v = Input();
    // Figures kept from an earlier valid input may still be showing, so text that is no number
    // must be refused before HandBack uses them.
    if (!v) {
        ShowPrompt(kNotANumberText, PromptKind::Warning, kPromptCaption, this);
        ui->Edit3->setFocus();
        return;
    }
    const double a = amount_;
    // A reduction equal to the whole amount passes, leaving 0 to pay; only more than that is
    // refused.
    if (ui->RadioButton1->isChecked() && CompareMoney(*v, a) > 0) {
        ShowPrompt(
            QStringLiteral("签单金额最多不能超过") + FormatMoney(amount_) + QStringLiteral("！"),
            PromptKind::Warning, kPromptCaption, this);
        ui->Edit3->setFocus();
        return;
    }
    if (ui->RadioButton2->isChecked() && *v > 1) {
        ShowPrompt(kRateAboveOneMessage, PromptKind::Warning, kPromptCaption, this);
        ui->Edit3->setFocus();
        return;
    }
    // A final amount above the old one is a surcharge, allowed after a question: 220 on 200 gives
    // a reduction of -20.
    if (ui->RadioButton3->isChecked() && CompareMoney(*v, a) > 0 &&
        !ShowPrompt(QStringLiteral("实际优惠金额是负数，确定优惠吗？"), PromptKind::Question,
                    kPromptCaption, this))
        return;

    if (settlement_) HandBack(*settlement_);
    accept();
}

void TjdyhForm::HandBack(TsyjzForm& settlement) {
    SettlementBill& bill = settlement.Bill;
    const double reduction = reduction_;
    settlement.SignerName = ui->ComboBox1->currentText();
    settlement.SigningReduction = reduction;
    bill.due = after_;
    bill.received = after_;
    // listSum falls with due, because the cashier window recalculates due as listSum less deposits
    // when a status box is unticked. With 300, deposits of 100 and 30 off, due is 170 and listSum
    // 270, and 270 less 100 is 170 again. A negative reduction raises both and lowers discount.
    bill.listSum = bill.listSum - reduction;
    bill.discount = bill.discount + reduction;
    bill.change = 0;
    // Set before ShowBill, which disables the cashier window's discount button by it.
    bill.signingGranted = true;
    settlement.ShowBill();
}

void TjdyhForm::BitBtn2Click() { reject(); }

void TjdyhForm::done(int result) {
    // accept() and reject() both pass through here, so the password is cleared whichever way the
    // dialog ends.
    ui->Edit1->clear();
    QDialog::done(result);
}
