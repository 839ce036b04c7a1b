#include "platform/ui/paste_refusal.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>

#include "platform/ui/prompt.h"

namespace {

bool IsPasteKey(const QEvent* event) {
    return event->type() == QEvent::KeyPress &&
           static_cast<const QKeyEvent*>(event)->matches(QKeySequence::Paste);
}

// Ctrl+Shift+Insert pastes the selection where the platform keeps one, as
// QLineEdit does.
QClipboard::Mode PasteMode(const QKeyEvent* key) {
    const bool selection = key->key() == Qt::Key_Insert &&
                           key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                           QGuiApplication::clipboard()->supportsSelection();
    return selection ? QClipboard::Selection : QClipboard::Clipboard;
}

// The middle button pastes the selection on platforms that keep one.
bool IsSelectionPaste(const QEvent* event) {
    return event->type() == QEvent::MouseButtonRelease &&
           static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton &&
           QGuiApplication::clipboard()->supportsSelection();
}

// The edit's text with its selection (or, without one, the cursor position)
// replaced by `inserted`.
QString TextAfterInsert(const QLineEdit* edit, const QString& inserted) {
    QString text = edit->text();
    int at = edit->cursorPosition();
    if (edit->hasSelectedText()) {
        at = edit->selectionStart();
        text.remove(at, edit->selectedText().size());
    }
    return text.insert(at, inserted);
}

// The text an input method's commit leaves in the edit.
QString TextAfterCommit(const QLineEdit* edit, const QInputMethodEvent* commit) {
    QString text = edit->text();
    int cursor = edit->cursorPosition();
    if (edit->hasSelectedText()) {
        cursor = edit->selectionStart();
        text.remove(cursor, edit->selectedText().size());
    }
    const int from = qBound(0, cursor + commit->replacementStart(), int(text.size()));
    const int length = qBound(0, commit->replacementLength(), int(text.size()) - from);
    return text.replace(from, length, commit->commitString());
}

class PasteGuard : public QObject {
  public:
    PasteGuard(QWidget* edit, const QString& message, TextFits fits)
        : QObject(edit), message_(message), fits_(std::move(fits)) {}

    void set(const QString& message, TextFits fits) {
        message_ = message;
        fits_ = std::move(fits);
    }

    // The guard of an edit, if it has one.
    static PasteGuard* of(QWidget* edit) {
        for (QObject* child : edit->children()) {
            if (auto* guard = dynamic_cast<PasteGuard*>(child)) return guard;
        }
        return nullptr;
    }

  protected:
    void refuse(QWidget* edit) const {
        ShowPrompt(message_, PromptKind::Warning, kPromptCaption, edit->window());
    }
    bool fits(const QString& text) const { return !fits_ || fits_(text); }

  private:
    QString message_;
    TextFits fits_;
};

// A line edit: the text a paste, drop or commit would leave is judged before
// the edit takes any of it, since the edit itself would cut it to maxLength.
class LineEditGuard : public PasteGuard {
  public:
    LineEditGuard(QLineEdit* edit, const QString& message, TextFits fits)
        : PasteGuard(edit, message, std::move(fits)), edit_(edit) {
        edit->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Only what the operator can type into is guarded.
        if (edit_->isReadOnly() || !edit_->isEnabled()) return false;
        if (IsPasteKey(event)) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            return refused(QGuiApplication::clipboard()->text(PasteMode(key)));
        }
        if (IsSelectionPaste(event)) {
            // The release drops the selection and inserts at the cursor.
            QString text = edit_->text();
            text.insert(edit_->cursorPosition(),
                        QGuiApplication::clipboard()->text(QClipboard::Selection));
            return refusedWhole(text);
        }
        switch (event->type()) {
            case QEvent::ContextMenu:
                if (edit_->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
                showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
                return true;
            case QEvent::Drop: {
                const auto* drop = static_cast<const QDropEvent*>(event);
                if (drop->source() == edit_ || !drop->mimeData()->hasText()) return false;
                QString text = edit_->text();
                text.insert(edit_->cursorPositionAt(drop->position().toPoint()),
                            drop->mimeData()->text());
                return refusedWhole(text);
            }
            case QEvent::InputMethod: {
                const auto* commit = static_cast<const QInputMethodEvent*>(event);
                if (commit->commitString().isEmpty()) return false;
                if (!refusedWhole(TextAfterCommit(edit_, commit))) return false;
                // Ends the composition without changing the text.
                QInputMethodEvent cleared;
                QCoreApplication::sendEvent(edit_, &cleared);
                return true;
            }
            default:
                return false;
        }
    }

  private:
    bool holds(const QString& text) const {
        if (text.size() > edit_->maxLength()) return false;
        if (const QValidator* validator = edit_->validator()) {
            QString copy = text;
            int position = int(copy.size());
            if (validator->validate(copy, position) == QValidator::Invalid) return false;
        }
        return fits(text);
    }
    // True (after the message) when the edit cannot hold `text`.
    bool refusedWhole(const QString& text) const {
        if (holds(text)) return false;
        refuse(edit_);
        return true;
    }
    bool refused(const QString& inserted) const {
        return refusedWhole(TextAfterInsert(edit_, inserted));
    }

    // The edit's own menu, with "粘贴" going through the same check.
    void showMenu(const QPoint& at) {
        QMenu* menu = edit_->createStandardContextMenu();
        for (QAction* action : menu->actions()) {
            if (QObject::disconnect(action, SIGNAL(triggered()), edit_, SLOT(paste()))) {
                connect(action, &QAction::triggered, this, [this] {
                    if (!refused(QGuiApplication::clipboard()->text())) edit_->paste();
                });
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
    }

    QLineEdit* edit_;
};

// A spin edit refuses what its range or its digits do not take whole, also
// from its own menu, which it runs itself; so the ways in are let through
// once more while the guard listens for the refusal, and the message follows.
class SpinGuard : public PasteGuard {
  public:
    SpinGuard(QAbstractSpinBox* spin, const QString& message)
        : PasteGuard(spin, message, {}), spin_(spin), edit_(spin->findChild<QLineEdit*>()) {
        spin->installEventFilter(this);
        if (!edit_) return;
        edit_->installEventFilter(this);
        connect(edit_, &QLineEdit::inputRejected, this, [this] { rejected_ = inside_; });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (inside_ || !edit_ || spin_->isReadOnly() || !spin_->isEnabled() ||
            !isWayIn(watched, event))
            return false;
        inside_ = true;
        rejected_ = false;
        QCoreApplication::sendEvent(watched, event);
        inside_ = false;
        if (rejected_) refuse(spin_);
        return true;
    }

  private:
    bool isWayIn(const QObject* watched, const QEvent* event) const {
        if (watched == spin_) {
            return IsPasteKey(event) || event->type() == QEvent::ContextMenu ||
                   event->type() == QEvent::InputMethod;
        }
        // A spin box takes no drops.
        return watched == edit_ && IsSelectionPaste(event);
    }

    QAbstractSpinBox* spin_;
    QLineEdit* edit_;
    bool inside_ = false;
    bool rejected_ = false;
};

}  // namespace

void RefuseUnfitPastes(QLineEdit* edit, const QString& message, TextFits fits) {
    if (PasteGuard* guard = PasteGuard::of(edit)) {
        guard->set(message, std::move(fits));
        return;
    }
    new LineEditGuard(edit, message, std::move(fits));
}

void RefuseUnfitPastes(QAbstractSpinBox* spin, const QString& message) {
    if (PasteGuard* guard = PasteGuard::of(spin)) {
        guard->set(message, {});
        return;
    }
    new SpinGuard(spin, message);
}
