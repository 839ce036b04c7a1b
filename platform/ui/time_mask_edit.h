#pragma once
#include <QLineEdit>
#include <QTime>
#include <initializer_list>

// The masked time-of-day edit (mask "!99:99:99;1;0"): always shows
// "hh:mm:ss" with the colons in place; typing overwrites digit by digit.
// Unfilled digits show as "_" and are missing from text(): an incomplete
// entry is never taken for a time that nobody typed ("12:3_:__" is not
// "12:30:00").
//
// Qt Designer: promote a QLineEdit to "TimeMaskEdit", header
// "platform/ui/time_mask_edit.h".
class TimeMaskEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TimeMaskEdit(QWidget* parent = nullptr);

    static inline const QString kStartOfDay = QStringLiteral("00:00:00");
    static inline const QString kEndOfDay = QStringLiteral("23:59:59");

    // text() is "hh:mm:ss" when every digit is filled in; these set it.
    void setTimeText(const QString& hhmmss) { setText(hhmmss); }
    void setStartOfDay() { setText(kStartOfDay); }  // "00:00:00"
    void setEndOfDay() { setText(kEndOfDay); }      // "23:59:59"
    void setTime(const QTime& t);                   // to the second

    // All six digits are filled in (the value may still be no time, "25:00:00").
    bool isCompleteTime() const;
    // The time typed, invalid when incomplete or out of range.
    QTime time() const;
};

inline const QString kIncompleteTimeText = QStringLiteral("请输入完整有效的时间（时:分:秒）！");

// Checks the time edits of a save in order: the first that holds no complete,
// real time ("99:99:99", "::", "13:08:") gets kIncompleteTimeText, the focus
// and its text selected, and false is returned before anything is written.
bool TimesAreValid(std::initializer_list<TimeMaskEdit*> edits);
