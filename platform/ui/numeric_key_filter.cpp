#include "platform/ui/numeric_key_filter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Swallows a typed character the edit does not take before the edit sees it,
// so a refused key changes nothing (no text change signal either). Control
// characters (backspace, Ctrl+C, Ctrl+V) pass.
class NumericKeyEater : public QObject {
  public:
    NumericKeyEater(const NumericKeyValidator* validator, QObject* parent)
        : QObject(parent), validator_(validator) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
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

void FilterNumericKey(QLineEdit* edit, NumericKind kind) {
    // A second call changes the kind: the earlier filter goes, with its key eater.
    for (auto* old : edit->findChildren<NumericKeyValidator*>(Qt::FindDirectChildrenOnly)) {
        delete old;
    }
    auto* validator = new NumericKeyValidator(kind, edit);
    edit->setValidator(validator);
    edit->installEventFilter(new NumericKeyEater(validator, validator));
}
