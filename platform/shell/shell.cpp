/*
 * Passes documents, mails and folder or file choices to the desktop through one replaceable
 * object. The public functions that reach the desktop ask Shell() for it at each call, so a newly
 * installed seam takes effect at once.
 */
#include "platform/shell/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace {

class DesktopShell : public ShellSeam {
  public:
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
    QString chooseFolder(QWidget* parent, const QString& caption,
                         const QString& startFolder) override {
        return QFileDialog::getExistingDirectory(parent, caption, startFolder);
    }
    QString chooseFile(QWidget* parent, const QString& caption, const QString& filter,
                       const QString& startFolder) override {
        return QFileDialog::getOpenFileName(parent, caption, startFolder, filter);
    }
};

DesktopShell& RealShell() {
    static DesktopShell shell;
    return shell;
}

// Not owned: whoever installs a seam keeps it alive until another replaces it.
ShellSeam* installedShell = nullptr;

ShellSeam& Shell() { return installedShell ? *installedShell : RealShell(); }

}  // namespace

QUrl DocumentUrl(const QString& pathOrUrl) {
    const QString text = pathOrUrl.trimmed();
    // Tested first, so that text with a scheme is never looked up as a file. A path such as
    // "C:/a.txt" has no "://" and goes on to the file test.
    if (text.contains(QStringLiteral("://")) ||
        text.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)) {
        return QUrl(text, QUrl::TolerantMode);
    }
    const QFileInfo file(text);
    // An existing relative file wins over a web address of the same name. An absolute path counts
    // as a file even when nothing is there.
    if (file.isAbsolute() || file.exists()) return QUrl::fromLocalFile(file.absoluteFilePath());
    return QUrl::fromUserInput(text);
}

bool OpenDocument(const QString& pathOrUrl) {
    const QUrl url = DocumentUrl(pathOrUrl);
    // Text that gives no usable URL stops here and does not reach the seam.
    if (!url.isValid() || url.isEmpty()) return false;
    return Shell().openUrl(url);
}

bool StartMail(const QString& address) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address.trimmed());
    return Shell().openUrl(url);
}

QString ChooseFolder(QWidget* parent, const QString& caption, const QString& startFolder) {
    return Shell().chooseFolder(parent, caption, startFolder);
}

QString ChooseFile(QWidget* parent, const QString& caption, const QString& filter,
                   const QString& startFolder) {
    // The seam takes the filter before the start folder, while Qt's dialog takes them the other
    // way round.
    return Shell().chooseFile(parent, caption, filter, startFolder);
}

ShellSeam* SetShellSeam(ShellSeam* seam) {
    ShellSeam* previous = installedShell;
    installedShell = seam;
    return previous;
}
