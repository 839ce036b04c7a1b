/*
 * Gives the maintenance tests a complete small installation and the helpers to inspect it. Set-up
 * goes from the database to the units, the console and then the windows, each building on the one
 * before, and tear-down runs the other way. Tests act through the windows and read the results
 * from the recorded prompts, the console labels, the live database or a separate connection to
 * another file.
 */
#pragma once
// A database in a temporary program folder with its key file, the console
// built over it as the board, the maintenance windows, and the prompts, modal
// windows, shell and clock recorded.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "db/installation.h"
#include "platform/data/database_error.h"
#include "platform/data/query.h"
#include "settings/database_maintenance.h"
#include "settings/maintenance_windows.h"
#include "settings/progress_window.h"
#include "support/database_fixture.h"
#include "support/table_rows.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

namespace maintenance_test {

class MaintenanceFixture : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        // The key file holds the same key the helpers use to open database files, so copies made
        // by the program can be read back.
        WriteDatabasePassword(folder().path(), kTestDatabaseKey);
        SetCurrentOperatorName(SuperUserName);
        // The units are stored before the console is built, so they are there for it to load.
        addUnits();
        console = std::make_unique<TmainForm>();
        // The earlier link is kept so that TearDown can put it back before the console is
        // destroyed; otherwise the link would point to a dead object.
        previousBoard = SetBoardLink(console.get());
        windows = std::make_unique<MaintenanceWindows>(*console);
    }
    void TearDown() override {
        // A hook may refer to local variables of the test body, which are gone by now, so it is
        // cleared before anything else happens.
        SetMaintenanceStepHook({});
        // The windows were built on a reference to the console and therefore go first.
        windows.reset();
        SetBoardLink(previousBoard);
        console.reset();
        StopBackgroundWork();
        SetCurrentOperatorName(QString());
        DatabaseFixture::TearDown();
    }

    // Two wristband types and a room type with units in every state.
    void addUnits() {
        test_rows::AddUnitType(
            db(), {.name = "男宾", .kind = "手牌类", .nature = "男", .billing = std::nullopt});
        test_rows::AddUnitType(
            db(), {.name = "女宾", .kind = "手牌类", .nature = "女", .billing = std::nullopt});
        test_rows::AddUnitType(
            db(), {.name = "VIP", .kind = "区域类", .nature = "房间", .billing = std::nullopt});
        test_rows::AddUnit(db(),
                           {.number = "A01", .type = "男宾", .nature = "男", .state = "可供"});
        test_rows::AddUnit(db(),
                           {.number = "A02", .type = "男宾", .nature = "男", .state = "占用"});
        test_rows::AddUnit(db(),
                           {.number = "A03", .type = "男宾", .nature = "男", .state = "预订"});
        test_rows::AddUnit(db(),
                           {.number = "B01", .type = "女宾", .nature = "女", .state = "停用"});
        // The room names A02 as its guest's wristband, and A02 is in use as well, so the two
        // records agree.
        test_rows::AddUnit(db(), {.number = "888",
                                  .type = "VIP",
                                  .nature = "房间",
                                  .state = "占用",
                                  .guests = 2,
                                  .guestWristbands = "A02;"});
    }

    QString backupFolder() { return QDir(folder().path()).filePath("backup"); }
    QString livePath() { return folder().databasePath(); }

    QString consoleText(const char* label) { return control<QLabel>(console.get(), label)->text(); }
    // The order of the labels is the order tests compare; four free units out of four read 4, 0,
    // 4, 0, 0.
    QStringList counters() {
        return {consoleText("Label22"), consoleText("Label23"), consoleText("Label24"),
                consoleText("Label25"), consoleText("Label26")};
    }

    // Reads one value from another database file with the test key.
    static QVariant scalarIn(const QString& path, const QString& sql) {
        // A separate connection sees what is in the file, independent of the program's own. The
        // query is declared after it and so is destroyed first. Without a row the result is an
        // invalid QVariant.
        Connection other;
        other.open(path, kTestDatabaseKey);
        Query q(other, sql);
        q.open();
        return q.recordCount() ? q.field(0).value() : QVariant();
    }
    static QByteArray bytesOf(const QString& path) {
        // A file that cannot be opened reads as empty, the same as an empty file, so a test has to
        // know that the file exists.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Whether only the file's owner may read or write it.
    static bool ownerOnly(const QString& path) {
        // Any group or other bit fails the check: mode 0600 passes and 0640 does not. A missing
        // file also counts as a failure.
        const auto others =
            QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        return QFileInfo::exists(path) && !(QFileInfo(path).permissions() & others);
    }
    // The .clb files of the backup folder.
    QStringList keptCopies() {
        // Sorted by name for a stable comparison. A missing folder gives an empty list, and a name
        // ending in .clb.part does not match.
        return QDir(backupFolder()).entryList({"*.clb"}, QDir::Files, QDir::Name);
    }

    // The recorders and the clock are declared before the console and the windows, so they outlive
    // both even if TearDown is not reached.
    RecordingPrompts prompts;
    ScriptedModals modals;
    RecordingShell shell;
    // The seconds are not zero, so a file name built from this time shows whether they are
    // included.
    FixedClock clock{QDateTime(QDate(2024, 3, 15), QTime(10, 30, 5))};
    std::unique_ptr<TmainForm> console;
    std::unique_ptr<MaintenanceWindows> windows;
    BoardLink* previousBoard = nullptr;
};

}  // namespace maintenance_test
