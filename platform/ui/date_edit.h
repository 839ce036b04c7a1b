#pragma once
#include <QDateEdit>

// A date edit showing "yyyy-mm-dd" with a calendar drop-down; text() is the
// date as shown, so "查询日期：" + DateEdit1->text() reads as printed. Starts on
// today (the clock seam's).
//
// Qt Designer: promote a QDateEdit to "DateEdit", header "platform/ui/date_edit.h".
class DateEdit : public QDateEdit {
    Q_OBJECT
  public:
    explicit DateEdit(QWidget* parent = nullptr);
    static inline const QString kDisplayFormat = QStringLiteral("yyyy-MM-dd");
};
