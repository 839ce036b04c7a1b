#include "platform/ui/money_edit.h"

#include <QRegularExpressionValidator>
#include <cmath>

#include "platform/ui/paste_refusal.h"
#include "platform/ui/prompt.h"

namespace {

QString ShowMoney(double value) {
    QString text = QString::number(value, 'f', 2);
    if (text == QStringLiteral("-0.00")) text = QStringLiteral("0.00");
    return text;
}

}  // namespace

MoneyEdit::MoneyEdit(QWidget* parent) : QLineEdit(parent) {
    // The pattern only lets through what could be a money text while typing;
    // pasted text that does not fit is refused as a whole.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9]{0,8}(\\.[0-9]{0,2})?")), this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    RefuseUnfitPastes(this, kNotAnAmountText);
    setText(ShowMoney(0));
    connect(this, &QLineEdit::textChanged, this, [this] { emit valueChanged(value()); });
}

double MoneyEdit::value() const {
    const QString t = text();
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;  // "", ".", "-" and "-." are the edit emptied
}

void MoneyEdit::setValue(double value) {
    if (!std::isfinite(value)) value = 0;
    setText(ShowMoney(value));
}

void MoneyEdit::focusOutEvent(QFocusEvent* event) {
    setText(ShowMoney(value()));
    QLineEdit::focusOutEvent(event);
}

bool AmountsAreValid(std::initializer_list<std::pair<MoneyEdit*, AmountSign>> edits) {
    for (const auto& [edit, sign] : edits) {
        bool ok = false;
        const QString text = edit->text();
        const double value = ParseMoney(text, &ok);
        // "", ".", "-" are the edit emptied, which the money edits read as 0.
        const bool emptied = !ok && !text.contains(QRegularExpression(QStringLiteral("[0-9]")));
        if (emptied || (ok && IsValidAmount(value, sign))) continue;
        ShowPrompt(kNotAnAmountText, PromptKind::Warning);
        edit->setFocus();
        return false;
    }
    return true;
}
