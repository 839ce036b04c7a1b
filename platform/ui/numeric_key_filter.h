#pragma once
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
// The filter looks at characters, not at the number: "", ".", "-" and "1-2"
// can still be typed, as with the original key filter. Whoever converts the
// text decides what an empty text means and must treat the rest as a failed
// conversion, never as 0 (platform/ui/numeric_text.h).
void FilterNumericKey(QLineEdit* edit, NumericKind kind);

// The validator FilterNumericKey installs; reusable where an edit needs its
// own validator class.
class NumericKeyValidator : public QValidator {
    Q_OBJECT
  public:
    explicit NumericKeyValidator(NumericKind kind, QObject* parent = nullptr);
    NumericKind kind() const { return kind_; }
    bool accepts(QChar c) const;
    State validate(QString& input, int& pos) const override;

  private:
    NumericKind kind_;
};
