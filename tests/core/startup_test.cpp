/*
 * Runs StartUp against a temporary program folder and checks what the user would see and what is
 * left behind. A test first prepares the database file, the password setting and sometimes a
 * second connection that holds a lock, then starts the program with a splash window and a callback
 * that makes the login dialog. The outcome is read from the recorded prompts, the count of
 * callback calls, the state of dm.mainADOC and the splash pointer. The last two tests need no
 * fixture: they check the splash window's picture handling and the lookup of the executable's
 * path.
 */
#include "core/startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>

#include "core/splash_window.h"
#include "db/data_module.h"
#include "db/installation.h"
#include "platform/data/connection.h"
#include "platform/data/database_error.h"
#include "platform/data/sqlite.h"
#include "support/database_fixture.h"
#include "support/temp_program_folder.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

namespace {

class StartUpTest : public ::testing::Test {
  protected:
    // Runs while dm still exists, so the global is cleared before its target goes. A splash that
    // was already deleted has set the QPointer to null, and deleting null does nothing.
    void TearDown() override {
        if (vexmorDMForm == &dm) vexmorDMForm = nullptr;
        delete splash.data();
    }

    QString settingsFile() const { return folder.file(QStringLiteral("club.INI")); }
    QString databaseShown() const { return QDir::toNativeSeparators(folder.databasePath()); }

    // Call it after the files are prepared, because StartUp reads them at once. The picture path
    // doesn't exist, so these tests need no image file.
    bool run() {
        splash = new TsplashForm(QStringLiteral("/no/such/picture.jpg"));
        return StartUp(folder.path(), settingsFile(), splash, dm, [this]() -> QWidget* {
            ++windowsCreated;
            login = std::make_unique<QDialog>();
            return login.get();
        });
    }

    // deleteLater only posts an event, and no event loop runs here to deliver it. Sending the
    // DeferredDelete events by hand lets a test see whether the splash was really given up.
    void releaseDeletedWindows() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Members are destroyed in reverse order: the login dialog first, then dm, and the temporary
    // folder only after both.
    RecordingPrompts prompts;
    TempProgramFolder folder;
    TvexmorDMForm dm;
    // Becomes null by itself when the window is deleted, so isNull() tells whether the splash is
    // gone.
    QPointer<TsplashForm> splash;
    std::unique_ptr<QDialog> login;
    // Stays 0 when the start ends before it asks for the windows.
    int windowsCreated = 0;
};

TEST_F(StartUpTest, AMissingDatabaseEndsWithAMessageThatNamesTheFile) {
    EXPECT_FALSE(run());
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_TRUE(prompts.last().text.contains(databaseShown())) << prompts.last().text.toStdString();
    EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("不存在")));
    EXPECT_EQ(prompts.last().kind, PromptKind::Error);
    EXPECT_EQ(windowsCreated, 0);
    EXPECT_FALSE(dm.mainADOC.isOpen());
    // SQLite can create a missing file on open, which would turn a wrong path into an empty
    // database.
    EXPECT_FALSE(QFile::exists(folder.databasePath())) << "no empty database is made";
    releaseDeletedWindows();
    EXPECT_TRUE(splash.isNull()) << "only the message shows";
}

TEST_F(StartUpTest, AWrongPasswordEndsWithOneMessageThatNamesTheFileButNotThePassword) {
    CopyTemplateDatabase(folder.databasePath());
    // The bytes are read before the start, to be compared with the file after the failed open.
    const QByteArray before = [&] {
        QFile f(folder.databasePath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // A distinctive text, so that a search of the message would find it if it leaked.
    const QString wrong = QStringLiteral("not-the-key-8841");
    WriteDatabasePassword(folder.path(), wrong);
    EXPECT_FALSE(run());
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(
        prompts.last().text,
        QStringLiteral("数据库密码不对，不能打开数据库文件：%1\n请检查本机的数据库密码设置。\n"
                       "程序不能启动。")
            .arg(databaseShown()))
        << "one message in the system's language, the file named once";
    EXPECT_EQ(prompts.last().kind, PromptKind::Error);
    EXPECT_FALSE(prompts.last().text.contains(wrong));
    EXPECT_FALSE(prompts.last().text.contains(kTestDatabaseKey));
    EXPECT_EQ(windowsCreated, 0);
    EXPECT_FALSE(dm.mainADOC.isOpen());
    releaseDeletedWindows();
    EXPECT_TRUE(splash.isNull());
    QFile f(folder.databasePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before) << "the file is left untouched";
    EXPECT_FALSE(QFile::exists(folder.databasePath() + QStringLiteral("-wal")));
}

TEST_F(StartUpTest, ADamagedFileGetsItsOwnMessage) {
    CopyTemplateDatabase(folder.databasePath());
    // SQLite page sizes are powers of two from 512 up, so 3000 bytes end inside a page. The right
    // password is set below, which leaves the cut file as the reason for the failure.
    ASSERT_TRUE(QFile::resize(folder.databasePath(), 3000));
    WriteDatabasePassword(folder.path(), kTestDatabaseKey);
    EXPECT_FALSE(run());
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.last().text,
              QStringLiteral("数据库文件已损坏，或者不是本系统的数据库：%1\n程序不能启动。")
                  .arg(databaseShown()));
    EXPECT_EQ(windowsCreated, 0);
}

TEST_F(StartUpTest, AnUnreadablePasswordSettingNamesTheSettingAndTheDatabase) {
    CopyTemplateDatabase(folder.databasePath());
    QFile key(DatabasePasswordFilePath(folder.path()));
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    // The setting file exists but holds only a comment, which gives another message than a missing
    // file does.
    key.write("# no password line\n");
    // Closing writes out the buffered text, so StartUp reads the full file.
    key.close();
    EXPECT_FALSE(run());
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.last().text,
              QStringLiteral("读不到数据库密码设置：%1\n不能打开数据库文件：%2\n程序不能启动。")
                  .arg(QDir::toNativeSeparators(DatabasePasswordFilePath(folder.path())),
                       databaseShown()));
    EXPECT_EQ(windowsCreated, 0);
}

TEST_F(StartUpTest, AMissingPasswordSettingStopsTheStartAndNamesTheFile) {
    // No password file is written here, so the message must name the path where it was expected.
    CopyTemplateDatabase(folder.databasePath());
    EXPECT_FALSE(run());
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.last().text,
              QStringLiteral("找不到数据库密码设置文件：%1\n不能打开数据库文件：%2\n程序不能启动。")
                  .arg(QDir::toNativeSeparators(DatabasePasswordFilePath(folder.path())),
                       databaseShown()));
    EXPECT_EQ(windowsCreated, 0);
    EXPECT_FALSE(dm.mainADOC.isOpen());
}

TEST_F(StartUpTest, AnotherProgramWritingMeanwhileDoesNotStopTheStart) {
    CopyTemplateDatabase(folder.databasePath());
    WriteDatabasePassword(folder.path(), kTestDatabaseKey);
    Connection other;
    other.open(folder.databasePath(), kTestDatabaseKey);
    // BEGIN IMMEDIATE takes the write lock but still lets other connections read, so a start that
    // only reads gets through.
    ASSERT_EQ(sqlite3_exec(other.handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Nothing is written before the login window shows, so nothing waits
    // for the other program's write lock.
    EXPECT_TRUE(run());
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join('|').toStdString();
    sqlite3_exec(other.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

TEST_F(StartUpTest, ADatabaseHeldByAnotherProgramIsToldInOneChineseMessage) {
    CopyTemplateDatabase(folder.databasePath());
    WriteDatabasePassword(folder.path(), kTestDatabaseKey);
    Connection other;
    other.open(folder.databasePath(), kTestDatabaseKey);
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking mode shuts
    // them out there too, and it must be set before the transaction takes its locks.
    ASSERT_EQ(
        sqlite3_exec(other.handle(), "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other.handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_FALSE(run());
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("数据库正被其它程序使用，请稍后再试。\n程序不能启动。")});
    EXPECT_EQ(windowsCreated, 0);
    EXPECT_FALSE(dm.mainADOC.isOpen());
    sqlite3_exec(other.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

TEST_F(StartUpTest, AWriteOfTheWindowsCreationMeetingAHeldDatabaseEndsWithOneMessage) {
    CopyTemplateDatabase(folder.databasePath());
    WriteDatabasePassword(folder.path(), kTestDatabaseKey);
    splash = new TsplashForm(QStringLiteral("/no/such/picture.jpg"));
    // StartUp is called directly because the callback of run() can't fail. The exception stands
    // for a write that meets a lock while the windows are made; StartUp must turn its SQLITE_BUSY
    // code into the same message as a lock met on opening, without the SQL or the English text.
    EXPECT_FALSE(StartUp(folder.path(), settingsFile(), splash, dm, []() -> QWidget* {
        throw DatabaseError(QStringLiteral("database is locked"),
                            QStringLiteral("delete from [即时提醒]"), SQLITE_BUSY);
    }));
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("数据库正被其它程序使用，请稍后再试。\n程序不能启动。")});
    releaseDeletedWindows();
    EXPECT_TRUE(splash.isNull());
}

TEST_F(StartUpTest, WithTheRightPasswordTheWindowsAreCreatedAndTheLoginShown) {
    CopyTemplateDatabase(folder.databasePath());
    WriteDatabasePassword(folder.path(), kTestDatabaseKey);
    EXPECT_TRUE(run());
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join('|').toStdString();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("蔚川休闲会所管理系统"));
    EXPECT_EQ(windowsCreated, 1);
    EXPECT_TRUE(dm.mainADOC.isOpen());
    // The global now points to the fixture's dm, which is why TearDown has to clear it.
    EXPECT_EQ(vexmorDMForm, &dm);
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->isVisible());
    ASSERT_FALSE(splash.isNull()) << "the splash stays until a login";
    EXPECT_TRUE(splash->isVisible());
    EXPECT_FALSE(QFile::exists(settingsFile())) << "reading the settings never creates them";
}

TEST(SplashWindow, ShowsItsPictureAndSurvivesAMissingOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("splash.jpg"));
    QImage picture(500, 228, QImage::Format_RGB32);
    picture.fill(QColor(20, 120, 150));
    ASSERT_TRUE(picture.save(path, "JPEG"));

    auto* shown = new TsplashForm(path);
    EXPECT_TRUE(shown->PictureError.isEmpty()) << shown->PictureError.toStdString();
    // The window takes its size from the picture. JPEG changes colours slightly, so only the size
    // and the presence of a pixmap are compared.
    EXPECT_EQ(shown->size(), QSize(500, 228));
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("蔚川餐饮"));
    auto* image = control<QLabel>(shown, QStringLiteral("Image1"));
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->pixmap().isNull());
    delete shown;

    // A missing picture is reported in PictureError, and the window can still be built and
    // deleted.
    auto* plain = new TsplashForm(dir.filePath(QStringLiteral("missing.jpg")));
    EXPECT_FALSE(plain->PictureError.isEmpty());
    delete plain;
}

TEST(ExecutablePath, IsTheProgramsOwnWhateverTheWorkingFolder) {
    const QString before = QDir::currentPath();
    QTemporaryDir elsewhere;
    QDir::setCurrent(elsewhere.path());
    // The relative name doesn't exist in the temporary folder, so a path built from it and the
    // working folder would not match the running program.
    const QString path = ExecutablePathBeforeApplication("relative/name");
    // Restored before the checks, so the process doesn't stay in a folder that is deleted at the
    // end of the test.
    QDir::setCurrent(before);
    // Canonical paths resolve symbolic links, so two spellings of the same file compare equal.
    EXPECT_EQ(QFileInfo(path).canonicalFilePath(),
              QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
}

}  // namespace
