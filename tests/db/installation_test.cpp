/*
 * Checks where the program keeps its database and password file, and how the password file is
 * written, read and kept private. Each test gets its own temporary program folder, in which the
 * data subfolder does not exist until a test makes it. A test puts a file there with WriteRaw or
 * WriteDatabasePassword, then looks at what ReadDatabasePassword returns, at the permission bits,
 * or at the message of the InstallationError.
 */
#include "db/installation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Keeps only the nine permission bits, so a regular file's 0100600 comes back as 0600. A file that
// cannot be examined gives 0, which no test here expects.
mode_t ModeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

// The mode is set with chmod after writing because, unlike a mode given at creation, it is not cut
// down by the umask. A failed ASSERT leaves only this helper and not the calling test.
void WriteRaw(const QString& path, const QByteArray& bytes, mode_t mode) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

class InstallationTest : public ::testing::Test {
  protected:
    QString folder() const { return dir_.path(); }
    QString keyFile() const { return DatabasePasswordFilePath(folder()); }

  private:
    QTemporaryDir dir_;
};

TEST_F(InstallationTest, FilesLieInTheDataFolderOfTheProgramFolder) {
    EXPECT_EQ(DatabaseFilePath(QStringLiteral("/opt/club")),
              QStringLiteral("/opt/club/data/club.cld"));
    EXPECT_EQ(DatabasePasswordFilePath(QStringLiteral("/opt/club")),
              QStringLiteral("/opt/club/data/club.key"));
}

TEST_F(InstallationTest, ProgramFolderIsTheExecutablesFolderWhateverTheWorkingFolder) {
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder()));
    const QString programFolder = ProgramFolder();
    QDir::setCurrent(before);
    // Canonical paths resolve links, so two spellings of one folder cannot pass as different
    // folders.
    EXPECT_NE(QDir(programFolder).canonicalPath(), QDir(folder()).canonicalPath());
    EXPECT_TRUE(QFileInfo::exists(
        QDir(programFolder)
            .filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName())));
}

TEST_F(InstallationTest, AMissingFileIsRefusedByNameAndNothingIsCreated) {
    EXPECT_FALSE(DefaultDatabasePassword().isEmpty());
    try {
        ReadDatabasePassword(folder());
        ADD_FAILURE() << "the built-in default must not stand in for a missing setting";
    } catch (const InstallationError& e) {
        EXPECT_TRUE(e.message().contains(keyFile())) << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(keyFile()));
}

TEST_F(InstallationTest, WrittenPasswordReadsBackExactlyFromAPrivateFile) {
    // The umask belongs to the whole process, so the old one is put back after the loop.
    const mode_t oldMask = ::umask(0);  // a careless umask must not widen the file
    // Outer spaces, '=' and '#' would be lost by trimming or by a loose parser, and the key sign
    // needs four bytes in UTF-8. The later passwords also overwrite the file of the one before.
    const QString passwords[] = {
        QStringLiteral("other-key-1"),
        QStringLiteral(" spaced = and # inside "),
        QStringLiteral("密码🔑"),
    };
    for (const QString& password : passwords) {
        WriteDatabasePassword(folder(), password);
        EXPECT_EQ(ModeOf(keyFile()), 0600u);
        EXPECT_EQ(ReadDatabasePassword(folder()), password);
    }
    ::umask(oldMask);
    // Nothing but the settings file is left in the folder (no temporary files).
    EXPECT_EQ(QDir(QFileInfo(keyFile()).absolutePath()).entryList(QDir::Files),
              QStringList{QStringLiteral("club.key")});
}

TEST_F(InstallationTest, WritingReplacesAFileThatOthersCouldRead) {
    WriteRaw(keyFile(), "database_password=old\n", 0644);
    WriteDatabasePassword(folder(), QStringLiteral("new-key"));
    EXPECT_EQ(ModeOf(keyFile()), 0600u);
    EXPECT_EQ(ReadDatabasePassword(folder()), QStringLiteral("new-key"));
}

TEST_F(InstallationTest, ReadingNarrowsAFileThatOthersCouldRead) {
    WriteRaw(keyFile(), "database_password=shared-key\n", 0644);
    // Reading alone must bring the mode from 0644 down to 0600.
    EXPECT_EQ(ReadDatabasePassword(folder()), QStringLiteral("shared-key"));
    EXPECT_EQ(ModeOf(keyFile()), 0600u);
}

TEST_F(InstallationTest, ReadsAHandWrittenFile) {
    // The comment and the blank line are skipped, spaces before the name are dropped, and the
    // value runs from the first '=' to the line end without the carriage return. That gives "k=e
    // y", and the second setting is ignored.
    WriteRaw(keyFile(),
             "# edited by hand\r\n\r\n  database_password =k=e y\r\ndatabase_password=second\r\n",
             0600);
    EXPECT_EQ(ReadDatabasePassword(folder()), QStringLiteral("k=e y"));
}

TEST_F(InstallationTest, FileWithoutAPasswordIsAnErrorNamingIt) {
    // In order: an empty file, a comment alone, a setting without a value, a name that merely ends
    // alike, and a setting that is commented out.
    const QByteArray contents[] = {"", "# only a comment\n", "database_password=\n",
                                   "password=abc\n", "#database_password=abc\n"};
    for (const QByteArray& content : contents) {
        WriteRaw(keyFile(), content, 0600);
        try {
            ReadDatabasePassword(folder());
            ADD_FAILURE() << "accepted: " << content.toStdString();
        } catch (const InstallationError& e) {
            EXPECT_TRUE(e.message().contains(keyFile())) << e.message().toStdString();
        }
    }
}

TEST_F(InstallationTest, RefusesToWriteAPasswordThatCannotBeKept) {
    // An empty value would be refused on reading, and a line break would cut the setting in two.
    EXPECT_THROW(WriteDatabasePassword(folder(), QString()), InstallationError);
    EXPECT_THROW(WriteDatabasePassword(folder(), QStringLiteral("two\nlines")), InstallationError);
    EXPECT_FALSE(QFileInfo::exists(keyFile()));
}

}  // namespace
