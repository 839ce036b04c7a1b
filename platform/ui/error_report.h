#pragma once
#include <QApplication>
#include <QString>
#include <exception>

#include "platform/data/database_error.h"

class QWidget;

// The program's application object. An exception that leaves an event handler
// (a database error, a failed conversion) is caught where Qt dispatches the
// event and shown in the default error report; the program goes on. Work
// that the handler had done before the exception stays done.
class ClubApplication : public QApplication {
  public:
    ClubApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The text the default error report shows for an exception: a database
// error's message (below one Chinese sentence where the operator can act on
// it: DatabaseFaultSentence), a standard exception's what() (read as UTF-8),
// a fixed text for anything else.
QString UncaughtErrorText(std::exception_ptr error);

// The one sentence an operator is shown for a database fault they can act
// on (busy or locked, disk full, read-only file or folder, damaged file);
// empty for any other.
QString DatabaseFaultSentence(DatabaseFault fault);
inline const QString kDatabaseBusyText = QStringLiteral("数据库正被其它程序使用，请稍后再试。");

// Input echoed back in a message: its first 40 characters, then "…" when it
// is longer, so a pasted page of text cannot fill the screen.
QString EchoedInput(const QString& text);

// Shows the default error report for an exception that escaped a handler.
void ReportUncaught(std::exception_ptr error);

// The seam behind ReportUncaught: the real one is an error box titled with the
// application's name; tests install one that records the messages.
class ErrorReportSeam {
  public:
    virtual ~ErrorReportSeam() = default;
    virtual void report(const QString& message) = 0;
};
// Installs a seam (nullptr restores the real one); returns the previous one.
ErrorReportSeam* SetErrorReportSeam(ErrorReportSeam* seam);
