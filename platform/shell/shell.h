#pragma once
#include <QString>
#include <QUrl>

class QWidget;

// The desktop shell: open a file or an address with the program the desktop
// has for it, start a mail, choose a folder or a file. Each goes through one
// seam, so tests record the calls and answer from a script.

// A web address ("http://...", "www.example.com"), a "mailto:" address or a
// local file (absolute, or relative to the current folder). False when the
// desktop has no handler for it.
bool OpenDocument(const QString& pathOrUrl);
// A new mail to the address ("mailto:" + address).
bool StartMail(const QString& address);
// The chosen folder, empty when the choice was cancelled.
QString ChooseFolder(QWidget* parent, const QString& caption, const QString& startFolder = {});
// The chosen existing file, empty when cancelled. `filter` in Qt's form, for
// example "备份文件 (*.clb);;所有文件 (*)".
QString ChooseFile(QWidget* parent, const QString& caption, const QString& filter,
                   const QString& startFolder = {});

// What OpenDocument hands to the desktop for a text.
QUrl DocumentUrl(const QString& pathOrUrl);

class ShellSeam {
  public:
    virtual ~ShellSeam() = default;
    virtual bool openUrl(const QUrl& url) = 0;
    virtual QString chooseFolder(QWidget* parent, const QString& caption,
                                 const QString& startFolder) = 0;
    virtual QString chooseFile(QWidget* parent, const QString& caption, const QString& filter,
                               const QString& startFolder) = 0;
};
// Installs a seam (nullptr restores the real one); returns the previous one.
ShellSeam* SetShellSeam(ShellSeam* seam);
