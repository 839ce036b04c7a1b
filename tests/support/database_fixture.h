#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "db/data_module.h"
#include "support/temp_program_folder.h"

// The key and the first "超级用户" password of every test database.
inline const QString kTestDatabaseKey = QStringLiteral("test-key-1234");
inline const QString kTestSuperUserPassword = QStringLiteral("admin");

// Makes a new database file (created once per test program, then copied for
// each test, since hashing the first password is slow on purpose) inside a
// temporary program folder and opens the data module on it, as vexmorDMForm.
class DatabaseFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    TvexmorDMForm& dm() { return *module_; }
    Connection& db() { return module_->mainADOC; }
    TempProgramFolder& folder() { return *folder_; }

    // Runs a statement through a query of its own and returns the first
    // column of the first row (null when there is none).
    QVariant scalar(const QString& sql);
    // Runs a write; returns the number of rows changed.
    int execute(const QString& sql);

  private:
    std::unique_ptr<TempProgramFolder> folder_;
    std::unique_ptr<TvexmorDMForm> module_;
};

// A copy of the shared template database at `path` (no data module opened).
void CopyTemplateDatabase(const QString& path);
