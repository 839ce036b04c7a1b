#include "platform/ui/spin_edit.h"

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {
    setRange(0, 999999);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
