/*
 * Builds the manual's path from the given folder and hands it to the shell only when a regular
 * file is there.
 */
#include "core/operation_manual.h"

#include <QDir>
#include <QFileInfo>

#include "platform/shell/shell.h"
#include "platform/ui/prompt.h"

void OpenOperationManual(const QString& programFolder) {
    const QString manual = QDir(programFolder).absoluteFilePath(QStringLiteral("readme.htm"));
    if (!QFileInfo(manual).isFile()) {
        ShowPrompt(QStringLiteral("操作手册不存在！"), PromptKind::Error);
        return;
    }
    OpenDocument(manual);
}
