#pragma once
#include <QSpinBox>

// The whole-number spin edit of the settings windows (RxSpinEdit1 ...):
// 0 to 999999 unless the window sets other limits. A paste, drop or
// input-method commit that is no number within the limits is refused whole
// with kNotANumberText.
//
// Qt Designer: promote a QSpinBox to "SpinEdit", header "platform/ui/spin_edit.h".
class SpinEdit : public QSpinBox {
    Q_OBJECT
  public:
    explicit SpinEdit(QWidget* parent = nullptr);
};
