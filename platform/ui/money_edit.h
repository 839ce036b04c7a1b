#pragma once
#include <QLineEdit>

// The money edit: an optional leading "-", digits and one "." with at most
// two decimals, right aligned; shows its value as "0.00" whenever it is set
// and when the operator leaves it. An emptied edit ("", ".", "-") is 0, as
// the money edits read.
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
