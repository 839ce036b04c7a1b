/*
 * Checks that an exception leaving a Qt handler is reported while the program carries on, and
 * which text an exception is turned into. For the first part the parent test starts its own
 * executable again; the child prints its progress to standard output, and the parent compares that
 * text whole, so the order of the lines counts as well as their wording. For the second part
 * UncaughtErrorText is called directly with ready-made exception pointers, with no application
 * behaviour involved.
 */
#include "platform/ui/error_report.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/data/database_error.h"

namespace {

// The test program's main() makes a plain QApplication, so the program's own
// application object is tried in a child process: this same test program,
// started with the variable below, runs the scenario before main() and ends.
constexpr const char* kChildVariable = "CLUB_ERROR_REPORT_CHILD";

// Stands in for the real report and turns it into a line the parent can read from the pipe.
class PrintedReports : public ErrorReportSeam {
  public:
    void report(const QString& message) override {
        std::printf("report: %s\n", message.toUtf8().constData());
        std::fflush(stdout);
    }
};

int RunThrowingHandlers() {
    // Qt picks its platform plugin while the application object is constructed, so this has to
    // come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object refers to argc and argv for as long as it lives, hence static
    // storage.
    static int argc = 1;
    static char name[] = "error-report-child";
    static char* argv[] = {name, nullptr};
    ClubApplication app(argc, argv);
    PrintedReports reports;
    SetErrorReportSeam(&reports);

    QPushButton failing, working;
    int attempts = 0;
    QObject::connect(&failing, &QPushButton::clicked, [&attempts] {
        // Counted before the throw, so the later "2 failed clicks" proves that both clicks reached
        // the handler.
        ++attempts;
        throw std::runtime_error("数量“-”不是有效的数字");
    });
    QObject::connect(&working, &QPushButton::clicked, [&attempts] {
        std::printf("still running after %d failed clicks\n", attempts);
    });
    QTest::mouseClick(&failing, Qt::LeftButton);
    QTest::mouseClick(&failing, Qt::LeftButton);
    QTest::mouseClick(&working, Qt::LeftButton);

    // The same inside the event loop: a timer's handler fails, the loop goes on.
    QTimer::singleShot(0, [] { throw DatabaseError(QStringLiteral("database is locked")); });
    // An int is no std::exception and carries no text, so the general sentence is expected for it.
    QTimer::singleShot(0, [] { throw 42; });
    // Started last, so it fires after the two failing timers. It also ends the loop: if an
    // exception stopped the handlers from running, exec() would not return through this quit().
    QTimer::singleShot(0, &app, [] {
        std::printf("event loop went on\n");
        QCoreApplication::quit();
    });
    const int code = app.exec();
    // The seam holds a pointer to the local reports object, so it is cleared before that object
    // goes away.
    SetErrorReportSeam(nullptr);
    // std::_Exit does not flush stdio buffers, and text printed to a pipe without a flush would be
    // lost.
    std::fflush(stdout);
    return code;
}

// The initialiser of this constant runs before main(). In the parent the variable is unset and the
// value is just false; in the child _Exit ends the process here, skipping main() and static
// destructors.
[[maybe_unused]] const bool childDone = [] {
    if (qEnvironmentVariableIsSet(kChildVariable)) std::_Exit(RunThrowingHandlers());
    return false;
}();

TEST(ClubApplication, ThrowingHandlerIsReportedAndTheProgramGoesOn) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    // The child's error output goes to the parent's own, which keeps Qt warnings out of the
    // compared text.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    // False if the child cannot start or is still running after 60 seconds.
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(out, QStringLiteral("report: 数量“-”不是有效的数字\n"
                                  "report: 数量“-”不是有效的数字\n"
                                  "still running after 2 failed clicks\n"
                                  "report: database is locked\n"
                                  "report: 程序运行中发生未知错误。\n"
                                  "event loop went on\n"));
}

TEST(UncaughtErrorText, NamesWhatFailed) {
    EXPECT_EQ(UncaughtErrorText(std::make_exception_ptr(DatabaseError(
                  QStringLiteral("no such table: 顾客开单"), QStringLiteral("select")))),
              QStringLiteral("no such table: 顾客开单"));
    EXPECT_EQ(
        UncaughtErrorText(std::make_exception_ptr(std::invalid_argument("“.”不是有效的金额"))),
        QStringLiteral("“.”不是有效的金额"));
    EXPECT_FALSE(UncaughtErrorText(std::make_exception_ptr(7)).isEmpty());
}

TEST(UncaughtErrorText, FaultsAnOperatorCanActOnAreToldInChineseAboveTheOriginal) {
    // An extended SQLite code keeps its primary code in the low byte: 5 | (1 << 8) is 261, and 261
    // & 0xFF is 5, so it gets the same sentence as plain busy.
    const struct {
        int code;
        QString sentence;  // empty: the original text alone
    } cases[] = {
        {5, QStringLiteral("数据库正被其它程序使用，请稍后再试。")},             // busy
        {6, QStringLiteral("数据库正被其它程序使用，请稍后再试。")},             // locked
        {5 | (1 << 8), QStringLiteral("数据库正被其它程序使用，请稍后再试。")},  // busy, recovery
        {13, QStringLiteral("磁盘已满，数据没有保存。请腾出磁盘空间后再试。")},  // full
        {8, QStringLiteral("数据库文件或它所在的文件夹不能写入，数据没有保存。请检查读写权限。")},
        {11, QStringLiteral("数据库文件已损坏，请用备份恢复数据库。")},  // corrupt
        {26, QStringLiteral("数据库文件已损坏，请用备份恢复数据库。")},  // not a database
        {19, QString()},                                                 // constraint
        {0, QString()},
    };
    const QString original = QStringLiteral("database says no");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString text = UncaughtErrorText(
            std::make_exception_ptr(DatabaseError(original, QStringLiteral("select 1"), c.code)));
        EXPECT_EQ(text,
                  c.sentence.isEmpty() ? original : c.sentence + QLatin1Char('\n') + original);
    }
}

}  // namespace
