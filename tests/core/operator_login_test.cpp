/*
 * Operator logins are tried against a test database, looking both at the answer and at what the
 * operator's row holds afterwards. A password stored as plain text is replaced by its hashed form
 * on the first accepted login; a rejected login, an empty password or an already hashed one leaves
 * the row as it was.
 */
#include "core/operator_login.h"

#include <gtest/gtest.h>

#include "db/password_form.h"
#include "support/database_fixture.h"
#include "support/table_rows.h"

namespace {

class OperatorLoginTest : public DatabaseFixture {
  protected:
    // Reads the column straight from the table instead of through the login code. The name is
    // pasted into the SQL text, so it must not contain a quote.
    QString stored(const QString& name) {
        return scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]='%1'")
                          .arg(name))
            .toString();
    }
};

TEST_F(OperatorLoginTest, EachAnswerAndWhatIsStoredAfterIt) {
    const QString hashed = StoreOperatorPassword(QStringLiteral("secret"));
    enum class After { Unchanged, Hashed };
    struct Case {
        QString storedBefore;
        QString typed;
        OperatorLogin answer;
        After after;
    };
    // Typed text is compared exactly: a leading blank or a different case is wrong. Typing the
    // stored hash itself is also wrong.
    const Case cases[] = {
        {"1234", "1234", OperatorLogin::Accepted, After::Hashed},
        {"1234", "12345", OperatorLogin::WrongPassword, After::Unchanged},
        {"1234", " 1234", OperatorLogin::WrongPassword, After::Unchanged},
        {"1234", "", OperatorLogin::WrongPassword, After::Unchanged},
        {"", "", OperatorLogin::Accepted, After::Unchanged},  // empty stays empty
        {"", " ", OperatorLogin::WrongPassword, After::Unchanged},
        {hashed, "secret", OperatorLogin::Accepted, After::Unchanged},
        {hashed, "Secret", OperatorLogin::WrongPassword, After::Unchanged},
        {hashed, hashed, OperatorLogin::WrongPassword, After::Unchanged},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new name per case (操作员1, 操作员2, ...) keeps the rows apart in the one database.
        const QString name = QStringLiteral("操作员%1").arg(++n);
        SCOPED_TRACE(name.toStdString());
        test_rows::AddOperator(db(), {.name = name, .password = c.storedBefore});
        EXPECT_EQ(CheckOperatorLogin(name, c.typed), c.answer);
        if (c.after == After::Unchanged) {
            EXPECT_EQ(stored(name), c.storedBefore);
        } else {
            EXPECT_TRUE(IsHashedPassword(stored(name)));
            EXPECT_TRUE(MatchOperatorPassword(c.typed, stored(name)));
            // The upgraded password answers as before.
            EXPECT_EQ(CheckOperatorLogin(name, c.typed), OperatorLogin::Accepted);
        }
    }
}

TEST_F(OperatorLoginTest, AnOperatorWithoutARowMatchesNothing) {
    EXPECT_FALSE(StoredOperatorPassword(QStringLiteral("无此人")).has_value());
    EXPECT_EQ(CheckOperatorLogin(QStringLiteral("无此人"), QString()),
              OperatorLogin::NoSuchOperator);
    // Even with no name and no password the answer is a missing operator, not an accepted empty
    // password.
    EXPECT_EQ(CheckOperatorLogin(QString(), QString()), OperatorLogin::NoSuchOperator);
}

}  // namespace
