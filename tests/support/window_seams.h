#pragma once
// The recording stand-ins that window tests install in place of the real
// prompts, modal showing, clock, error report and shell. Each installs itself
// in its constructor and puts back what was there in its destructor, so a
// test (or a fixture) just keeps one alive for as long as it needs it.

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

#include "platform/shell/shell.h"
#include "platform/ui/clock.h"
#include "platform/ui/error_report.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

class QWidget;

// Records every ShowPrompt and answers from a script (a queue of answers;
// true, the OK button, once the queue is empty).
class RecordingPrompts : public PromptSeam {
  public:
    struct Prompt {
        QString text;
        PromptKind kind;
        QString caption;
    };

    RecordingPrompts();
    ~RecordingPrompts() override;
    RecordingPrompts(const RecordingPrompts&) = delete;
    RecordingPrompts& operator=(const RecordingPrompts&) = delete;

    // Queues the answers of the next prompts (true = OK, false = Cancel).
    void answer(std::initializer_list<bool> answers);
    void answer(bool ok) { answers_.enqueue(ok); }

    const QList<Prompt>& prompts() const { return prompts_; }
    QStringList texts() const;
    bool empty() const { return prompts_.isEmpty(); }
    const Prompt& last() const { return prompts_.last(); }
    void clear() { prompts_.clear(); }

    bool show(const QString& text, PromptKind kind, const QString& caption,
              QWidget* parent) override;

  private:
    PromptSeam* previous_;
    QList<Prompt> prompts_;
    QQueue<bool> answers_;
};

// Runs a script on each window shown through PrepareAndShow instead of
// blocking. A script is registered under the window's class name (the
// window's metaObject()->className()) or its object name; each showing takes
// the next script queued for the window, then falls back to its standing
// script. While the script runs, the window is shown (not modally) so its
// controls can be clicked and typed into; afterwards it is hidden, and a
// QDialog gives its result (accept() or reject() from the script, or a button
// wired to them), as exec() would. A window shown without any script fails
// the test and gives QDialog::Rejected.
class ScriptedModals : public ModalSeam {
  public:
    using Script = std::function<void(QWidget* window)>;

    ScriptedModals();
    ~ScriptedModals() override;
    ScriptedModals(const ScriptedModals&) = delete;
    ScriptedModals& operator=(const ScriptedModals&) = delete;

    // The next showing of the window runs `script`.
    void on(const QString& classOrObjectName, Script script);
    // Every showing without a queued script runs `script`.
    void always(const QString& classOrObjectName, Script script);

    // The same keyed on the window class, with the window already cast.
    template <class W>
    void on(std::function<void(W*)> script) {
        on(QString::fromLatin1(W::staticMetaObject.className()),
           [script](QWidget* w) { script(static_cast<W*>(w)); });
    }
    template <class W>
    void always(std::function<void(W*)> script) {
        always(QString::fromLatin1(W::staticMetaObject.className()),
               [script](QWidget* w) { script(static_cast<W*>(w)); });
    }

    // The class names of the windows shown so far, in order.
    const QStringList& shown() const { return shown_; }

    int show(QWidget* window) override;

  private:
    bool takeScript(const QString& key, Script* script);

    ModalSeam* previous_;
    QMap<QString, QQueue<Script>> queued_;
    QMap<QString, Script> standing_;
    QStringList shown_;
};

// A clock that stands still until the test moves it.
class FixedClock : public ClockSeam {
  public:
    explicit FixedClock(const QDateTime& start = QDateTime(QDate(2024, 3, 15), QTime(10, 30, 0)));
    ~FixedClock() override;
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void set(const QDateTime& now) { now_ = now; }
    void advance(qint64 seconds) { now_ = now_.addSecs(seconds); }
    QDateTime now() const override { return now_; }

  private:
    ClockSeam* previous_;
    QDateTime now_;
};

// Records what the default error report would have shown.
class RecordingErrorReports : public ErrorReportSeam {
  public:
    RecordingErrorReports();
    ~RecordingErrorReports() override;
    RecordingErrorReports(const RecordingErrorReports&) = delete;
    RecordingErrorReports& operator=(const RecordingErrorReports&) = delete;

    const QStringList& messages() const { return messages_; }
    void report(const QString& message) override { messages_.append(message); }

  private:
    ErrorReportSeam* previous_;
    QStringList messages_;
};

// Records the shell calls and answers from a script: folder and file choices
// take the next queued answer (empty = cancelled once the queue is empty);
// opening succeeds unless openSucceeds is set false. Defined here in full, so
// only the test programs that use it need the shell library.
class RecordingShell : public ShellSeam {
  public:
    struct Choice {
        QString caption;
        QString filter;  // empty for a folder
        QString startFolder;
    };

    RecordingShell() : previous_(SetShellSeam(this)) {}
    ~RecordingShell() override { SetShellSeam(previous_); }
    RecordingShell(const RecordingShell&) = delete;
    RecordingShell& operator=(const RecordingShell&) = delete;

    void answerFolder(const QString& folder) { folders_.enqueue(folder); }
    void answerFile(const QString& file) { files_.enqueue(file); }
    bool openSucceeds = true;

    const QList<QUrl>& opened() const { return opened_; }
    const QList<Choice>& folderChoices() const { return folderChoices_; }
    const QList<Choice>& fileChoices() const { return fileChoices_; }

    bool openUrl(const QUrl& url) override {
        opened_.append(url);
        return openSucceeds;
    }
    QString chooseFolder(QWidget*, const QString& caption, const QString& startFolder) override {
        folderChoices_.append({caption, {}, startFolder});
        return folders_.isEmpty() ? QString() : folders_.dequeue();
    }
    QString chooseFile(QWidget*, const QString& caption, const QString& filter,
                       const QString& startFolder) override {
        fileChoices_.append({caption, filter, startFolder});
        return files_.isEmpty() ? QString() : files_.dequeue();
    }

  private:
    ShellSeam* previous_;
    QQueue<QString> folders_;
    QQueue<QString> files_;
    QList<QUrl> opened_;
    QList<Choice> folderChoices_;
    QList<Choice> fileChoices_;
};
