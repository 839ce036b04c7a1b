#include "platform/shell/shell.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "support/window_seams.h"

namespace {

TEST(Shell, OpeningGoesThroughTheSeamWithTheRightAddress) {
    QTemporaryDir dir;
    // The file is never created, so OpenDocument has to hand on a local path without requiring
    // that it exists.
    const QString manual = dir.filePath(QStringLiteral("readme.htm"));
    RecordingShell shell;
    EXPECT_TRUE(OpenDocument(manual));
    EXPECT_TRUE(OpenDocument(QStringLiteral("http://www.example.com/club?a=1")));
    EXPECT_TRUE(OpenDocument(QStringLiteral("www.example.com")));
    EXPECT_TRUE(StartMail(QStringLiteral(" service@example.com ")));
    // A refused request returns false but is still recorded, which is why five addresses are
    // expected below.
    shell.openSucceeds = false;
    EXPECT_FALSE(OpenDocument(QStringLiteral("https://example.org")));

    ASSERT_EQ(shell.opened().size(), 5);
    EXPECT_EQ(shell.opened()[0], QUrl::fromLocalFile(manual));
    EXPECT_EQ(shell.opened()[1].toString(), QStringLiteral("http://www.example.com/club?a=1"));
    EXPECT_EQ(shell.opened()[2].scheme(), QStringLiteral("http"));
    EXPECT_EQ(shell.opened()[2].host(), QStringLiteral("www.example.com"));
    EXPECT_EQ(shell.opened()[3].toString(), QStringLiteral("mailto:service@example.com"));
}

TEST(Shell, ChoicesAreRecordedAndAnsweredFromTheScript) {
    RecordingShell shell;
    shell.answerFolder(QStringLiteral("/backup"));
    shell.answerFile(QStringLiteral("/backup/club.clb"));
    EXPECT_EQ(ChooseFolder(nullptr, QStringLiteral("选择备份文件夹"), QStringLiteral("/home")),
              QStringLiteral("/backup"));
    // The single folder answer is used up by now, so this call gets an empty string. The file
    // answer waits in a script of its own and is still there for ChooseFile.
    EXPECT_EQ(ChooseFolder(nullptr, QStringLiteral("选择备份文件夹")), QString());  // cancelled
    EXPECT_EQ(
        ChooseFile(nullptr, QStringLiteral("选择备份文件"), QStringLiteral("备份文件 (*.clb)")),
        QStringLiteral("/backup/club.clb"));

    ASSERT_EQ(shell.folderChoices().size(), 2);
    EXPECT_EQ(shell.folderChoices()[0].caption, QStringLiteral("选择备份文件夹"));
    EXPECT_EQ(shell.folderChoices()[0].startFolder, QStringLiteral("/home"));
    ASSERT_EQ(shell.fileChoices().size(), 1);
    EXPECT_EQ(shell.fileChoices()[0].filter, QStringLiteral("备份文件 (*.clb)"));
}

}  // namespace
