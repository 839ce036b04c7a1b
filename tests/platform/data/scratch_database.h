/*
 * Gives a test its own encrypted database: gtest builds a fresh fixture per test, SetUp creates
 * the file under kScratchKey, and TearDown closes the connection. The helpers run SQL over that
 * one connection.
 */
#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <QVariant>
#include <memory>

#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "support/temp_program_folder.h"

inline const QString kScratchKey = QStringLiteral("scratch-key-5678");

// A new, empty encrypted database in a temporary program folder; each test
// creates the few tables it needs.
class ScratchDatabase : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::make_unique<TempProgramFolder>();
        db_.create(folder_->databasePath(), kScratchKey);
    }
    void TearDown() override { db_.close(); }

    Connection& db() { return db_; }
    TempProgramFolder& folder() { return *folder_; }

    int execute(const QString& sql) {
        Query q(db_, sql);
        return q.exec();
    }
    QVariant scalar(const QString& sql) {
        Query q(db_, sql);
        q.open();
        return q.field(0).value();
    }

  private:
    // Declared before db_, so it is destroyed after it and the folder outlives the connection.
    std::unique_ptr<TempProgramFolder> folder_;
    Connection db_;
};
