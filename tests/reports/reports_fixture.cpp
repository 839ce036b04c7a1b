/*
 * Builds the console first and the report windows on top of it, for a super user on a fresh
 * database, and provides a trigger that breaks a table rebuild midway.
 */
#include "reports_fixture.h"

#include "core/current_operator.h"
#include "core/sentinels.h"

void ReportsFixture::SetUp() {
    DatabaseFixture::SetUp();
    SetCurrentOperatorName(SuperUserName);
    console = std::make_unique<TmainForm>();
    reports = std::make_unique<ReportsWindows>(*console);
}

void ReportsFixture::TearDown() {
    // The report windows were built on a reference to the console, so they go first.
    reports.reset();
    console.reset();
    DatabaseFixture::TearDown();
}

void ReportsFixture::seed(const QString& sql) { db().executeScript(sql); }

void FailThirdInsert(Connection& db, const QString& table) {
    db.executeScript(QStringLiteral("create temp table [inserts_seen] (n integer)"));
    // The trigger marks each insert before counting, so two pass and the third finds 3 marks and
    // aborts.
    db.executeScript(QStringLiteral("create temp trigger [fail_third] before insert on [%1] begin "
                                    "insert into [inserts_seen] values (1); "
                                    "select raise(abort, 'third insert refused') "
                                    "where (select count(*) from [inserts_seen]) >= 3; end")
                         .arg(table));
}
