/*
 * Sells uses of a count card: the amount paid is divided by the value of one use, and the whole
 * number N that results goes to each item of the member's card. ShowForMember stores that value
 * and the card type for the later steps and opens the item list for the grid. The confirmation
 * runs its checks, then updates items and balance and books the payment inside one transaction.
 * Hiding the window closes the item list again.
 */
#include "members/count_card_recharge_window.h"

#include "core/money.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "members/recharge_receipt.h"
#include "members/recharge_rules.h"
#include "platform/data/connection.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/grid_look.h"  // kHiddenColumn
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "ui_count_card_recharge_window.h"

namespace {

// Member number hidden, then code, item, uses left, last top-up.
const QList<int> kItemWidths{kHiddenColumn, 70, 90, 95, 110};

}  // namespace

TjckczForm::TjckczForm(QWidget* parent) : VisitRechargeWindow(parent), ui(new Ui::TjckczForm) {
    ui->setupUi(this);
    setFixedSize(size());
    EnterMovesFocus(this);
    ui->ComboBox1->addItems(RechargeMethods());
    BindQueryGrid(ui->DBGrid1, &vexmorDMForm->ADOQ_hyjcxx);
    connect(ui->CurrencyEdit1, &MoneyEdit::valueChanged, this, &TjckczForm::CurrencyEdit1Change);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TjckczForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TjckczForm::~TjckczForm() { delete ui; }

void TjckczForm::ShowForMember(const QString& memberNumber) {
    const MemberCard card = ReadMemberCard(memberNumber);
    if (!card.found) return;
    const double value = CountValueOf(card.cardType);
    // Compared in whole cents, so that rounding noise in the double does not decide.
    if (MoneyToCents(value) <= 0) {
        ShowPrompt(QStringLiteral("单次折对金额无效，不能充值！"), PromptKind::Warning);
        return;
    }
    cardType_ = card.cardType;
    // Must be set before the amount below, whose change signal makes CurrencyEdit1Change divide by
    // it.
    countValue_ = value;
    ui->Label7->setText(memberNumber);
    ui->Label8->setText(card.name);
    ui->Label9->setText(FormatMoney(value));
    ui->ComboBox1->setCurrentIndex(0);
    ui->CurrencyEdit1->setValue(value);
    // Set outright, so N is right even if the amount was already this value and raised no signal.
    ui->Edit1->setText(QStringLiteral("1"));

    Query& items = vexmorDMForm->ADOQ_hyjcxx;
    items.close();
    items.bindText(QStringLiteral("hybh"), memberNumber);
    items.open();
    ReloadQueryGrid(ui->DBGrid1, kItemWidths);

    MemberPhone = card.phone;
    PrepareAndShow(this);
}

void TjckczForm::CurrencyEdit1Change() {
    ui->Edit1->setText(QString::number(CountsForAmount(ui->CurrencyEdit1->value(), countValue_)));
}

void TjckczForm::hideEvent(QHideEvent* event) {
    // The grid is reloaded after the close, so it holds no rows of the previous member at the next
    // opening.
    vexmorDMForm->ADOQ_hyjcxx.close();
    ReloadQueryGrid(ui->DBGrid1);
    QDialog::hideEvent(event);
}

void TjckczForm::BitBtn1Click() {
    const double paid = ui->CurrencyEdit1->value();
    if (MoneyEquals(paid, 0)) {
        ShowPrompt(QStringLiteral("充值金额不能为零！"), PromptKind::Error, kPromptCaption, this);
        ui->CurrencyEdit1->setFocus();
        return;
    }
    if (RefuseNegativeAmount(paid, ui->CurrencyEdit1, this)) return;
    if (RechargeTextRefused(MainForm, this)) return;

    const QString number = ui->Label7->text();
    const QString name = ui->Label8->text();
    const QString method = ui->ComboBox1->currentText();
    // Worked out from the amount and not from the text of Edit1: at 10 a count, 35 gives 3.
    const qint64 counts = CountsForAmount(paid, countValue_);

    TransactionGuard guard(vexmorDMForm->mainADOC);
    Query& items = ChangeQuery(QStringLiteral(
        "update [会员计次信息] set [当前可用次数]=[当前可用次数]+:cs,[最后一次充值次数]=:cs "
        "where [会员编号]=:hybh"));
    items.bindInt(QStringLiteral("cs"), counts);
    items.bindText(QStringLiteral("hybh"), number);
    // The number of item rows that received the counts.
    const qint64 itemRows = items.exec();
    // The balance holds the sum over the items: 4 items and 3 counts raise it by 12.
    const double balance = ReadMemberCard(number).balance + static_cast<double>(itemRows * counts);
    WriteStoredBalance(number, balance);
    BookVisitRecharge(number, name, counts, paid, ui->ComboBox1->currentIndex());
    FinishVisitRecharge(guard, QStringLiteral("计次卡充值成功！"), ui->CheckBox1->isChecked(),
                        {number, name, QStringLiteral("充值方式：") + method,
                         QStringLiteral("本次充值：") + FormatMoneyWithSign(paid),
                         QStringLiteral("储值折对次数：") + QString::number(counts) +
                             QStringLiteral("次（") + cardType_ + QStringLiteral("）")},
                        paid);
    guard.commit();
}
