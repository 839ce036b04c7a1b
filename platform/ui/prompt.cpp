/*
 * Shows message boxes through a replaceable seam. ShowPrompt uses the installed seam or, when
 * there is none, one shared QMessageBox implementation, and passes its answer back. The installed
 * pointer is a plain global that owns nothing, so whoever installs a seam keeps it alive until it
 * is replaced.
 */
#include "platform/ui/prompt.h"

#include <QAbstractButton>
#include <QMessageBox>

#include "platform/ui/open_modals.h"

namespace {

class MessageBoxPrompt : public PromptSeam {
  public:
    bool show(const QString& text, PromptKind kind, const QString& caption,
              QWidget* parent) override {
        QMessageBox box(parent);
        box.setWindowTitle(caption);
        box.setText(text);
        switch (kind) {
            case PromptKind::Warning:
                box.setIcon(QMessageBox::Warning);
                box.setStandardButtons(QMessageBox::Ok);
                break;
            case PromptKind::Error:
                box.setIcon(QMessageBox::Critical);
                box.setStandardButtons(QMessageBox::Ok);
                break;
            case PromptKind::Question:
                box.setIcon(QMessageBox::Question);
                box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
                // button() finds a button only after setStandardButtons has created it, so
                // captions are set afterwards.
                box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
                box.setEscapeButton(QMessageBox::Cancel);
                break;
        }
        box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
        box.setDefaultButton(QMessageBox::Ok);
        // Cancel, Escape and closing a question all give false. With OK as the sole button Qt
        // makes it the escape button too, so closing such a box gives true.
        return box.exec() == QMessageBox::Ok;
    }
};

MessageBoxPrompt& RealPrompt() {
    static MessageBoxPrompt prompt;
    return prompt;
}

PromptSeam* installedPrompt = nullptr;

}  // namespace

bool ShowPrompt(const QString& text, PromptKind kind, const QString& caption, QWidget* parent) {
    // Lives until show returns, so the scope spans the whole prompt, with an installed seam as
    // well.
    OpenModalScope open;
    PromptSeam* seam = installedPrompt ? installedPrompt : &RealPrompt();
    return seam->show(text, kind, caption, parent);
}

PromptSeam* SetPromptSeam(PromptSeam* seam) {
    PromptSeam* previous = installedPrompt;
    installedPrompt = seam;
    return previous;
}
