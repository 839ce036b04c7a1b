#pragma once
#include <QLineEdit>
#include <initializer_list>
#include <utility>

#include "platform/ui/numeric_text.h"

// The money edit: an optional leading "-", at most eight digits and one "."
// with at most two decimals (so at most 99 999 999.99), right aligned; text
// that does not fit is refused whole, typed or pasted; shows its value as "0.00" whenever it is set
// and when the operator leaves it. An emptied edit ("", ".", "-") is 0, as
// the money edits read. A paste, drop or input-method commit that does not fit
// is refused with kNotAnAmountText; a window whose message for the edit is
// another gives it with RefuseUnfitPastes (platform/ui/paste_refusal.h).
//
// Qt Designer: promote a QLineEdit to "MoneyEdit", header "platform/ui/money_edit.h".
class MoneyEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged USER true)
  public:
    explicit MoneyEdit(QWidget* parent = nullptr);

    double value() const;
    void setValue(double value);  // shown as "0.00"

  signals:
    void valueChanged(double value);

  protected:
    void focusOutEvent(QFocusEvent* event) override;
};

// Checks the money edits of a save in order: the first whose value its field
// cannot hold (IsValidAmount) gets kNotAnAmountText and the focus, and false
// is returned before anything is written.
bool AmountsAreValid(std::initializer_list<std::pair<MoneyEdit*, AmountSign>> edits);
