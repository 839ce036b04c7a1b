#pragma once
#include <QString>
#include <QValidator>

class QLineEdit;

// Which characters a numeric edit takes besides backspace.
enum class NumericKind {
    WholeNumber,     // digits 0-9
    Money,           // digits and "." (money and rate edits)
    SignedQuantity,  // digits, "." and "-" (quantity edits of stock documents and counter sales)
};

// Makes `edit` a numeric edit of the given kind: every other typed character
// is swallowed, and text that is pasted, dropped or composed by an input
// method is refused whole (the edit keeps its text) when it holds a character
// that could not have been typed. Editing keys (arrows, Delete, Home, End,
// selection, copy) still work.
//
// The operator's paste, drop or input-method commit is also refused whole,
// with the warning `refusal`, when the edit would then hold more characters
// than its maxLength or a number it cannot hold (NumericKeyValidator::fits);
// an empty `refusal` is the kind's own message (DefaultRefusalText). See
// platform/ui/paste_refusal.h.
//
// The filter looks at the characters typed, not at the number: "", ".", "-"
// and "1-2" can still be typed, as with the original key filter. Whoever
// converts the text decides what an empty text means and must treat the rest
// as a failed conversion, never as 0 (platform/ui/numeric_text.h).
void FilterNumericKey(QLineEdit* edit, NumericKind kind, const QString& refusal = {});

// The message of a refused paste by kind: kNotANumberText for whole numbers,
// kNotAnAmountText for money edits, kNotAQuantityText for signed quantities.
// A window whose own message for the edit's value is another passes that one.
QString DefaultRefusalText(NumericKind kind);

// The validator FilterNumericKey installs; reusable where an edit needs its
// own validator class.
class NumericKeyValidator : public QValidator {
    Q_OBJECT
  public:
    explicit NumericKeyValidator(NumericKind kind, QObject* parent = nullptr);
    NumericKind kind() const { return kind_; }
    bool accepts(QChar c) const;
    State validate(QString& input, int& pos) const override;
    // Whether a whole text is, or is on its way to, a number of the kind that
    // a field holds: digits only for whole numbers, within an int; digits with
    // at most one "." (after an optional leading "-" for signed quantities),
    // at most eight digits before the point (kLargestAmount) for the others.
    // "", "." and "-" fit, as they can be typed.
    bool fits(const QString& text) const;

  private:
    NumericKind kind_;
};
