/*
 * Builds an encrypted database file from a schema script and a row script. CreateNewDatabase
 * passes the compiled-in scripts to CreateDatabaseFromScripts, which does the work for any pair of
 * texts. That function checks its input and hashes the operator's password first, then creates the
 * folder and the file, and fills the file in one transaction. A HalfMadeFile object removes the
 * file again if a later step throws.
 */
#include "db/new_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

#include "db/new_database_from_scripts.h"
#include "db/password_form.h"
#include "platform/data/connection.h"
#include "platform/data/database_error.h"
#include "platform/data/query.h"

// The scripts live in a static library: referencing the resource initialiser
// keeps the linker from dropping them. Q_INIT_RESOURCE must be used outside
// any namespace.
static void LoadScriptResources() {
    static const bool loaded = [] {
        Q_INIT_RESOURCE(db);
        return true;
    }();
    Q_UNUSED(loaded);
}

namespace {

const char kSuperUserStatement[] =
    "update [操作人员] set [操作密码]=:mm where [操作人员]='超级用户'";

QString ReadScript(const QString& resource) {
    LoadScriptResources();
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        throw DatabaseError(
            QStringLiteral("the script %1 is missing from the program").arg(resource));
    }
    return QString::fromUtf8(file.readAll());
}

// A file that this call created and has not finished: removed, with the
// companions SQLite may have left beside it, on every exit but success.
class HalfMadeFile {
  public:
    // Starts unarmed: until arm() is called the destructor touches no file, and keep() returns it
    // to that state.
    explicit HalfMadeFile(QString path) : path_(std::move(path)) {}
    ~HalfMadeFile() {
        if (!armed_) return;
        // QFile::remove only returns false for a name that does not exist, so absent companions
        // need no check.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            QFile::remove(path_ + QLatin1String(suffix));
        }
    }
    HalfMadeFile(const HalfMadeFile&) = delete;
    HalfMadeFile& operator=(const HalfMadeFile&) = delete;
    void arm() { armed_ = true; }
    void keep() { armed_ = false; }

  private:
    QString path_;
    bool armed_ = false;
};

}  // namespace

QString SchemaScript() {
    // The line break keeps the schema's last line apart from the first index statement, which a
    // closing "--" comment would otherwise swallow.
    return ReadScript(QStringLiteral(":/db/schema.sql")) + QLatin1Char('\n') + IndexesScript();
}

QString IndexesScript() { return ReadScript(QStringLiteral(":/db/indexes.sql")); }

QString InitialRowsScript() { return ReadScript(QStringLiteral(":/db/initial_rows.sql")); }

void CreateNewDatabase(const QString& path, const QString& key, const QString& superUserPassword) {
    CreateDatabaseFromScripts(path, key, superUserPassword, SchemaScript(), InitialRowsScript());
}

void CreateDatabaseFromScripts(const QString& path, const QString& key,
                               const QString& superUserPassword, const QString& schema,
                               const QString& initialRows) {
    const QString shownPath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // Checked before cleanup exists, so a refused call cannot delete the database already there.
    if (QFileInfo::exists(path)) {
        throw DatabaseError(
            QStringLiteral("the database file %1 exists already; it was left untouched")
                .arg(shownPath));
    }
    if (key.isEmpty()) {
        // SQLCipher with an empty key writes a plain, unencrypted file.
        throw DatabaseError(
            QStringLiteral("refusing to create %1 without a database password").arg(shownPath));
    }
    if (superUserPassword.isEmpty()) {
        throw DatabaseError(
            QStringLiteral("the first password of 超级用户 must not be empty (%1 not created)")
                .arg(shownPath));
    }
    // Hashing is slow on purpose: done before the file exists, so a failure
    // here leaves nothing behind.
    const QString storedPassword = StoreOperatorPassword(superUserPassword);

    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        throw DatabaseError(QStringLiteral("cannot create the folder %1 for the database file %2")
                                .arg(QDir::toNativeSeparators(folder), shownPath));
    }

    // Declared before connection and so destroyed after it: on a throw the connection goes first,
    // then the files are removed.
    HalfMadeFile cleanup(path);
    Connection connection;
    connection.create(path, key);
    // Armed only once create() has returned; if create() throws, this object removes nothing.
    cleanup.arm();
    {
        TransactionGuard transaction(connection);
        connection.executeScript(schema);
        connection.executeScript(initialRows);
        Query superUser(connection, QString::fromUtf8(kSuperUserStatement));
        superUser.bindText(QStringLiteral("mm"), storedPassword);
        // The row script must supply exactly one such operator. A result of 0 means it is absent
        // and 2 that it is there twice; both throw before the commit.
        if (superUser.exec() != 1) {
            throw DatabaseError(
                QStringLiteral(
                    "the rows of a new database hold no operator 超级用户 (%1 not created)")
                    .arg(shownPath),
                QString::fromUtf8(kSuperUserStatement));
        }
        transaction.commit();
    }
    // Closed before keep(), so a throw while closing still removes the file.
    connection.close();
    cleanup.keep();
}
