/*
 * Opening the manual from a folder either raises one error prompt and leaves the desktop alone, or
 * hands the file's URL to the desktop without a prompt. The recorders are never passed in, so they
 * must be constructed before the call they observe.
 */
#include "core/operation_manual.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "support/window_seams.h"

namespace {

TEST(OperationManual, MissingManualIsReported) {
    RecordingPrompts prompts;
    RecordingShell shell;
    QTemporaryDir folder;
    OpenOperationManual(folder.path());
    EXPECT_TRUE(shell.opened().isEmpty());
    ASSERT_EQ(prompts.texts(), QStringList{QStringLiteral("操作手册不存在！")});
    EXPECT_EQ(prompts.last().kind, PromptKind::Error);
}

TEST(OperationManual, TheManualNextToTheProgramIsOpenedByTheDesktop) {
    RecordingPrompts prompts;
    RecordingShell shell;
    QTemporaryDir folder;
    const QString manual = folder.filePath(QStringLiteral("readme.htm"));
    QFile f(manual);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
    f.close();
    OpenOperationManual(folder.path());
    EXPECT_TRUE(prompts.empty());
    // Stops the test here, because first() needs a non-empty list.
    ASSERT_EQ(shell.opened().size(), 1);
    EXPECT_EQ(shell.opened().first(), QUrl::fromLocalFile(manual));
}

}  // namespace
