#pragma once
#include <QString>

class QWidget;

// The three kinds of message box the system shows.
enum class PromptKind {
    Warning,   // exclamation icon, OK: missing selections, most validation, notices of success
    Error,     // stop icon, OK: refused rights, wrong passwords, some empty required fields
    Question,  // question icon, OK and Cancel: before destructive or committing actions
};

inline const QString kPromptCaption = QStringLiteral("提示信息");
inline const QString kDeleteCaption = QStringLiteral("删除");

// Shows a message box; returns true when OK was pressed (always true for the
// kinds with one button unless a test script answers otherwise).
bool ShowPrompt(const QString& text, PromptKind kind, const QString& caption = kPromptCaption,
                QWidget* parent = nullptr);

// The seam behind ShowPrompt: the real one is a QMessageBox; tests install a
// recorder that answers from a script.
class PromptSeam {
  public:
    virtual ~PromptSeam() = default;
    virtual bool show(const QString& text, PromptKind kind, const QString& caption,
                      QWidget* parent) = 0;
};
// Installs a seam (nullptr restores the real one); returns the previous one.
PromptSeam* SetPromptSeam(PromptSeam* seam);
