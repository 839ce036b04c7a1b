/*
 * Keeps files to their owner through POSIX modes: a new file gets at most read and write for the
 * owner, and an existing one is changed only when its group or others have some access.
 */
#include "platform/data/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

bool CreatePrivateFile(const QString& path) {
    // O_EXCL makes the check and the creation one step, so an existing file is never opened or
    // emptied.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    // The mode given to open() is narrowed further by the umask, never widened.
    ::close(fd);
    return true;
}

void NarrowToOwner(const QString& path) {
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    // stat() fails on a missing file, such as a database without a "-wal".
    if (::stat(native.constData(), &st) != 0) return;
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) == 0) return;
    const QString shown = QDir::toNativeSeparators(path);
    if (::chmod(native.constData(), S_IRUSR | S_IWUSR) == 0) {
        qWarning("%s could be read by others; it is now readable by its owner only",
                 qUtf8Printable(shown));
    } else {
        qWarning("%s can be read by others and its mode cannot be changed (%s); make it 0600",
                 qUtf8Printable(shown), std::strerror(errno));
    }
}

void NarrowDatabaseFilesToOwner(const QString& path) {
    NarrowToOwner(path);
    NarrowToOwner(path + QStringLiteral("-wal"));
    NarrowToOwner(path + QStringLiteral("-shm"));
}
