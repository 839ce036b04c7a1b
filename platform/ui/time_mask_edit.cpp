#include "platform/ui/time_mask_edit.h"

#include "platform/ui/prompt.h"

TimeMaskEdit::TimeMaskEdit(QWidget* parent) : QLineEdit(parent) {
    // Qt's mask keeps what was typed apart from the blanks only when the blank
    // is no digit, so "_" stands in for the original's blank "0".
    setInputMask(QStringLiteral("99:99:99;_"));
    setText(kStartOfDay);
}

void TimeMaskEdit::setTime(const QTime& t) {
    setText(t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString());
}

bool TimeMaskEdit::isCompleteTime() const { return hasAcceptableInput(); }

QTime TimeMaskEdit::time() const {
    if (!isCompleteTime()) return {};
    return QTime::fromString(text(), QStringLiteral("HH:mm:ss"));
}

bool TimesAreValid(std::initializer_list<TimeMaskEdit*> edits) {
    for (TimeMaskEdit* edit : edits) {
        if (edit->time().isValid()) continue;
        ShowPrompt(kIncompleteTimeText, PromptKind::Warning);
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    return true;
}
