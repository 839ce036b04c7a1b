#include "platform/ui/numeric_key_filter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/ui/numeric_text.h"
#include "platform/ui/paste_refusal.h"

namespace {

// Swallows a typed character the edit does not take before the edit sees it,
// so a refused key changes nothing (no text change signal either). Control
// characters (backspace) and shortcuts (Ctrl+C, Ctrl+V, whatever text they
// carry) pass.
class NumericKeyEater : public QObject {
  public:
    NumericKeyEater(const NumericKeyValidator* validator, QObject* parent)
        : QObject(parent), validator_(validator) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
        const QString text = key->text();
        for (QChar c : text) {
            if (c.isPrint() && !validator_->accepts(c)) return true;
        }
        return false;
    }

  private:
    const NumericKeyValidator* validator_;
};

}  // namespace

NumericKeyValidator::NumericKeyValidator(NumericKind kind, QObject* parent)
    : QValidator(parent), kind_(kind) {}

bool NumericKeyValidator::accepts(QChar c) const {
    if (c >= u'0' && c <= u'9') return true;
    switch (kind_) {
        case NumericKind::WholeNumber:
            return false;
        case NumericKind::Money:
            return c == u'.';
        case NumericKind::SignedQuantity:
            return c == u'.' || c == u'-';
    }
    return false;
}

QValidator::State NumericKeyValidator::validate(QString& input, int&) const {
    // Text that holds a character the edit does not take is refused whole,
    // so a paste never turns into another number ("-5" into 5, "1e308" into
    // 1308); typed keys are filtered before they get here.
    for (QChar c : input) {
        if (!accepts(c)) return Invalid;
    }
    return Acceptable;
}

bool NumericKeyValidator::fits(const QString& text) const {
    int i = kind_ == NumericKind::SignedQuantity && text.startsWith(u'-') ? 1 : 0;
    bool point = false;
    int wholeDigits = 0;  // before the point, leading zeros left out
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' && kind_ != NumericKind::WholeNumber && !point) {
            point = true;
        } else if (c < u'0' || c > u'9') {
            return false;
        } else if (!point && (wholeDigits > 0 || c != u'0')) {
            ++wholeDigits;
        }
    }
    if (kind_ != NumericKind::WholeNumber) return wholeDigits <= 8;
    bool ok = false;
    text.toInt(&ok);
    return text.isEmpty() || ok;
}

QString DefaultRefusalText(NumericKind kind) {
    switch (kind) {
        case NumericKind::WholeNumber:
            return kNotANumberText;
        case NumericKind::Money:
            return kNotAnAmountText;
        case NumericKind::SignedQuantity:
            return kNotAQuantityText;
    }
    return kNotANumberText;
}

void FilterNumericKey(QLineEdit* edit, NumericKind kind, const QString& refusal) {
    // A second call changes the kind: the earlier filter goes, with its key eater.
    for (auto* old : edit->findChildren<NumericKeyValidator*>(Qt::FindDirectChildrenOnly)) {
        delete old;
    }
    auto* validator = new NumericKeyValidator(kind, edit);
    edit->setValidator(validator);
    edit->installEventFilter(new NumericKeyEater(validator, validator));
    RefuseUnfitPastes(edit, refusal.isEmpty() ? DefaultRefusalText(kind) : refusal,
                      [validator](const QString& text) { return validator->fits(text); });
}
