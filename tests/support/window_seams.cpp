#include "support/window_seams.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QWidget>

RecordingPrompts::RecordingPrompts() : previous_(SetPromptSeam(this)) {}
RecordingPrompts::~RecordingPrompts() { SetPromptSeam(previous_); }

void RecordingPrompts::answer(std::initializer_list<bool> answers) {
    for (bool a : answers) answers_.enqueue(a);
}

QStringList RecordingPrompts::texts() const {
    QStringList result;
    for (const Prompt& p : prompts_) result.append(p.text);
    return result;
}

bool RecordingPrompts::show(const QString& text, PromptKind kind, const QString& caption,
                            QWidget*) {
    prompts_.append({text, kind, caption});
    return answers_.isEmpty() ? true : answers_.dequeue();
}

ScriptedModals::ScriptedModals() : previous_(SetModalSeam(this)) {}
ScriptedModals::~ScriptedModals() { SetModalSeam(previous_); }

void ScriptedModals::on(const QString& classOrObjectName, Script script) {
    queued_[classOrObjectName].enqueue(std::move(script));
}

void ScriptedModals::always(const QString& classOrObjectName, Script script) {
    standing_[classOrObjectName] = std::move(script);
}

// A queued script is used up, while a standing one stays for later showings. A drained queue
// remains in the map, so finding the key is not enough and the queue is tested for being empty
// too.
bool ScriptedModals::takeScript(const QString& key, Script* script) {
    if (key.isEmpty()) return false;
    auto queued = queued_.find(key);
    if (queued != queued_.end() && !queued->isEmpty()) {
        *script = queued->dequeue();
        return true;
    }
    auto standing = standing_.find(key);
    if (standing != standing_.end()) {
        *script = *standing;
        return true;
    }
    return false;
}

int ScriptedModals::show(QWidget* window) {
    const QString className = QString::fromLatin1(window->metaObject()->className());
    shown_.append(className);
    Script script;
    // The class name is tried in full first, so even a standing script for the class wins over one
    // queued under the object name.
    if (!takeScript(className, &script) && !takeScript(window->objectName(), &script)) {
        ADD_FAILURE() << "window shown modally without a script: " << className.toStdString()
                      << " (" << window->objectName().toStdString() << ")";
        return QDialog::Rejected;
    }
    auto* dialog = qobject_cast<QDialog*>(window);
    // Without this, a dialog shown again could return the result of its earlier showing when the
    // script neither accepts nor rejects it.
    if (dialog) dialog->setResult(QDialog::Rejected);  // as exec() starts
    window->show();
    QApplication::processEvents();
    script(window);
    if (window->isVisible()) window->hide();
    return dialog ? dialog->result() : 0;
}

FixedClock::FixedClock(const QDateTime& start) : previous_(SetClockSeam(this)), now_(start) {}
FixedClock::~FixedClock() { SetClockSeam(previous_); }

RecordingErrorReports::RecordingErrorReports() : previous_(SetErrorReportSeam(this)) {}
RecordingErrorReports::~RecordingErrorReports() { SetErrorReportSeam(previous_); }
