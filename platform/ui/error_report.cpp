#include "platform/ui/error_report.h"

#include <QAbstractButton>
#include <QMessageBox>

#include "platform/data/database_error.h"

namespace {

class MessageBoxReport : public ErrorReportSeam {
  public:
    void report(const QString& message) override {
        QMessageBox box(QApplication::activeWindow());
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(QGuiApplication::applicationDisplayName());
        box.setText(message);
        box.setStandardButtons(QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
        box.exec();
    }
};

MessageBoxReport& RealReport() {
    static MessageBoxReport report;
    return report;
}

ErrorReportSeam* installedReport = nullptr;
bool reporting = false;

}  // namespace

ClubApplication::ClubApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ClubApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUncaught(std::current_exception());
        return false;
    }
}

QString UncaughtErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const DatabaseError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("程序运行中发生未知错误。");
    }
}

void ReportUncaught(std::exception_ptr error) {
    if (!error) return;
    const QString message = UncaughtErrorText(error);
    ErrorReportSeam* seam = installedReport ? installedReport : &RealReport();
    // The error box runs its own event loop. A further error while it is up
    // (a paint or timer handler failing again) goes to the warning output
    // rather than opening box upon box.
    if (reporting && seam == &RealReport()) {
        qWarning("%s", qPrintable(message));
        return;
    }
    reporting = true;
    try {
        seam->report(message);
    } catch (...) {
        // A failing report must not take the program down with it.
    }
    reporting = false;
}

ErrorReportSeam* SetErrorReportSeam(ErrorReportSeam* seam) {
    ErrorReportSeam* previous = installedReport;
    installedReport = seam;
    return previous;
}
