/*
 * Sets up a right-aligned whole-number box and has RefuseUnfitPastes guard what is pasted.
 */
#include "platform/ui/spin_edit.h"

#include "platform/ui/numeric_text.h"
#include "platform/ui/paste_refusal.h"

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {
    setRange(0, 999999);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    RefuseUnfitPastes(this, kNotANumberText);
}
