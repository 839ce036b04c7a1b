/*
 * Locates the data files under a program folder, and reads or replaces the file that holds the
 * database password. The compiled-in template and the key file both go through LinesOf and
 * PasswordValue, so one set of parsing rules covers both. Reading narrows the key file's
 * permissions before opening it. Writing checks the password, takes its comment lines from the
 * template and puts a finished temporary file in place of the old one.
 */
#include "db/installation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtGlobal>
#include <cerrno>
#include <cstring>

#include "platform/data/private_files.h"

// The template lives in a static library: referencing its resource
// initialiser keeps the linker from dropping it. Q_INIT_RESOURCE must be
// used outside any namespace.
static void LoadTemplateResource() {
    // The static's initialiser runs on the first call only; later calls find it done.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(installation);
        return true;
    }();
    Q_UNUSED(loaded);
}

namespace {

constexpr char kPasswordKey[] = "database_password";
constexpr char kTemplateResource[] = ":/db/installation.conf.in";

// Reads errno, so call it straight after the failing call, before another library call can change
// it.
QString SystemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Accepts Unix and Windows line ends: "a=1\r\n" gives "a=1" and an empty last line.
QStringList LinesOf(const QByteArray& bytes) {
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    }
    return lines;
}

// Blank lines count as comments, and spaces may stand before the "#".
bool IsComment(const QString& line) {
    const QString trimmed = line.trimmed();
    return trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'));
}

// The value of the first password line; empty when the text has none.
QString PasswordValue(const QStringList& lines) {
    for (const QString& line : lines) {
        if (IsComment(line)) continue;
        // Only the first "=" separates name and value, so the value may contain more of them. The
        // name is trimmed but the value is not: "database_password = a=b" yields " a=b", with its
        // leading space.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).trimmed() == QLatin1String(kPasswordKey)) {
            return line.mid(eq + 1);
        }
    }
    // Callers cannot tell a missing line from an empty value; they reject both.
    return {};
}

QByteArray TemplateBytes() {
    // Must come before the open, which finds the template only once its resource is registered.
    LoadTemplateResource();
    QFile file(QString::fromLatin1(kTemplateResource));
    if (!file.open(QIODevice::ReadOnly)) {
        throw InstallationError(
            QStringLiteral("the settings template %1 is missing from the program")
                .arg(QString::fromLatin1(kTemplateResource)));
    }
    return file.readAll();
}

void WriteAll(int fd, const QByteArray& bytes, const QString& path) {
    // write may take fewer bytes than asked, so done keeps the offset: if 60 of 100 bytes are
    // taken, the next call starts at byte 60 with 40 left.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0) {
            // A signal interrupted the call before it wrote anything; the same range is tried
            // again.
            if (errno == EINTR) continue;
            throw InstallationError(QStringLiteral("cannot write %1: %2").arg(path, SystemError()));
        }
        done += n;
    }
}

}  // namespace

// The base class gets a UTF-8 copy for what(), while message_ keeps the QString for display.
InstallationError::InstallationError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

QString ProgramFolder() { return QCoreApplication::applicationDirPath(); }

QString DatabaseFilePath(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("data/club.cld"));
}

QString DatabasePasswordFilePath(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("data/club.key"));
}

QString DefaultDatabasePassword() {
    const QString value = PasswordValue(LinesOf(TemplateBytes()));
    if (value.isEmpty()) {
        throw InstallationError(
            QStringLiteral("the settings template %1 holds no %2")
                .arg(QString::fromLatin1(kTemplateResource), QString::fromLatin1(kPasswordKey)));
    }
    return value;
}

QString ReadDatabasePassword(const QString& programFolder) {
    const QString path = DatabasePasswordFilePath(programFolder);
    if (!QFileInfo::exists(path)) {
        throw InstallationError(
            QStringLiteral("the database password setting %1 is missing").arg(path));
    }
    NarrowToOwner(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw InstallationError(
            QStringLiteral("cannot read the settings file %1: %2").arg(path, file.errorString()));
    }
    const QString value = PasswordValue(LinesOf(file.readAll()));
    if (value.isEmpty()) {
        throw InstallationError(
            QStringLiteral("the settings file %1 holds no %2 (a line \"%2=...\")")
                .arg(path, QString::fromLatin1(kPasswordKey)));
    }
    return value;
}

void WriteDatabasePassword(const QString& programFolder, const QString& password) {
    const QString path = DatabasePasswordFilePath(programFolder);
    if (password.isEmpty()) {
        throw InstallationError(
            QStringLiteral("refusing to write an empty database password to %1").arg(path));
    }
    // LinesOf would cut the value at a "\n" and drop a final "\r", so the password read back would
    // differ from the one written.
    if (password.contains(QLatin1Char('\n')) || password.contains(QLatin1Char('\r'))) {
        throw InstallationError(
            QStringLiteral("a database password with a line break cannot be kept in %1").arg(path));
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        throw InstallationError(QStringLiteral("cannot create the folder %1").arg(folder));
    }

    // The template's comments explain the file to whoever opens it.
    QByteArray content;
    // Only the "#" lines are copied. The template's own password line must stay out, because
    // PasswordValue takes the first one it meets and would return the default instead of the new
    // value.
    for (const QString& line : LinesOf(TemplateBytes())) {
        if (line.trimmed().startsWith(QLatin1Char('#'))) content += line.toUtf8() + '\n';
    }
    content += QByteArray(kPasswordKey) + '=' + password.toUtf8() + '\n';

    // A private temporary file renamed over the old one: the file is never
    // readable by others, not even for a moment, and never half written.
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    // mkstemp replaces the X characters in place, so temporary then holds the real name that
    // unlink and rename need. The file lies in the target's folder, which keeps the rename within
    // one directory.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        throw InstallationError(
            QStringLiteral("cannot create a file in %1: %2").arg(folder, SystemError()));
    }
    try {
        // Set on the descriptor before the first byte of the password is written.
        if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
            throw InstallationError(
                QStringLiteral("cannot make %1 private: %2").arg(path, SystemError()));
        }
        WriteAll(fd, content, path);
        // Flushed before the rename, so that the final name does not come to stand for content
        // that is not yet on disk.
        if (::fsync(fd) != 0) {
            throw InstallationError(QStringLiteral("cannot write %1: %2").arg(path, SystemError()));
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.constData());
        throw;
    }
    ::close(fd);
    if (::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        // Saved first, because unlink may overwrite errno.
        const QString reason = SystemError();
        ::unlink(temporary.constData());
        throw InstallationError(QStringLiteral("cannot replace %1: %2").arg(path, reason));
    }
}
