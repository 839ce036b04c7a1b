#include "platform/ui/error_report.h"

#include <QAbstractButton>
#include <QMessageBox>

#include "platform/data/run_after_commit.h"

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

// Work after a commit that fails is shown in the default error report, in
// every program that has windows.
const bool afterCommitReportInstalled = (SetAfterCommitReport(&ReportUncaught), true);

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
        const QString sentence = DatabaseFaultSentence(e.fault());
        if (sentence.isEmpty()) return e.message();
        return sentence + QLatin1Char('\n') + e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("程序运行中发生未知错误。");
    }
}

QString DatabaseFaultSentence(DatabaseFault fault) {
    switch (fault) {
        case DatabaseFault::Busy:
            return kDatabaseBusyText;
        case DatabaseFault::DiskFull:
            return QStringLiteral("磁盘已满，数据没有保存。请腾出磁盘空间后再试。");
        case DatabaseFault::ReadOnly:
            return QStringLiteral(
                "数据库文件或它所在的文件夹不能写入，数据没有保存。请检查读写权限。");
        case DatabaseFault::Damaged:
            return QStringLiteral("数据库文件已损坏，请用备份恢复数据库。");
        case DatabaseFault::Other:
            break;
    }
    return {};
}

QString EchoedInput(const QString& text) {
    constexpr qsizetype kShown = 40;
    if (text.size() <= kShown) return text;
    // A character outside the first plane is never cut in half.
    const qsizetype cut = text.at(kShown - 1).isHighSurrogate() ? kShown - 1 : kShown;
    return text.left(cut) + QStringLiteral("…");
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
