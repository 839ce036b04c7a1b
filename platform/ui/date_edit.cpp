/*
 * Gives a date edit its format, calendar and starting day, read once from the clock.
 */
#include "platform/ui/date_edit.h"

#include "platform/ui/clock.h"

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(kDisplayFormat);
    setCalendarPopup(true);
    setDate(Today());
}
