/*
 * Fills the cashier window's member labels from the current member row and sets the payment field
 * by card kind. The discount card and the stored-value card have their own branches; any other
 * kind is taken as a card that pays in uses.
 */
#include "cashier/member_card_labels.h"

#include "core/money.h"
#include "platform/data/query.h"
#include "platform/data/values.h"
#include "ui_settlement_window.h"

void ShowMemberCard(Ui::TsyjzForm& ui, const Query& member) {
    const QString kind = member.field(QStringLiteral("会员卡类型")).asString();
    ui.Label21->setText(member.field(QStringLiteral("会员姓名")).asString() + QLatin1Char('(') +
                        kind + QLatin1Char(')'));
    ui.Label22->setText(member.field(QStringLiteral("会员等级")).asString());
    const double balance = member.field(QStringLiteral("储值卡余额")).asDouble();
    if (kind == QStringLiteral("折扣卡")) {
        ui.CurrencyEdit2->setReadOnly(false);
        ui.Label8->setText(QStringLiteral("当前积分："));
        ui.Label23->setText(QString::number(member.field(QStringLiteral("当前积分")).asInt()));
        ui.Label14->setText(QStringLiteral("宾客支付："));
    } else if (kind == QStringLiteral("储值卡")) {
        ui.CurrencyEdit2->setReadOnly(true);
        ui.Label8->setText(QStringLiteral("卡内余额："));
        ui.Label23->setText(FormatMoney(balance));
        ui.Label14->setText(QStringLiteral("扣除储值："));
        // The method is selected before the box is disabled, so the cashier sees stored value
        // chosen and cannot change it.
        ui.ComboBox1->setCurrentIndex(kStoredValueMethodIndex);
        ui.ComboBox1->setEnabled(false);
    } else {
        ui.CurrencyEdit2->setReadOnly(false);
        ui.Label8->setText(QStringLiteral("  卡次数："));
        // The same balance column holds uses for these cards, so it is shown as a plain number and
        // not as money.
        ui.Label23->setText(dbvalue::numberText(balance));
        ui.Label14->setText(QStringLiteral("宾客支付："));
    }
}
