/*
 * Turns Enter into a focus move. One filter on the application object serves the registered
 * windows: it lets through whatever is not a plain Enter on the focused widget of such a window,
 * and Enter in an editable memo. Otherwise it clicks a focused push button or hands the focus
 * along the tab chain, and swallows the key.
 */
#include "platform/ui/enter_moves_focus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

namespace {

bool TakesTabFocus(QWidget* w, QWidget* window) {
    // isVisibleTo also looks at the parents up to the window, so controls on a hidden page are
    // passed over. A widget with a focus proxy is skipped because setFocus would land on the
    // proxy.
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() &&
           w->isVisibleTo(window) && !w->focusProxy() && w->window() == window;
}

bool IsMemo(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget()) {
        // A read-only memo has no use for new lines, so Enter leaves it like any other control.
        if (auto* plain = qobject_cast<QPlainTextEdit*>(p)) return !plain->isReadOnly();
        if (auto* rich = qobject_cast<QTextEdit*>(p)) return !rich->isReadOnly();
        if (p->isWindow()) break;
    }
    return false;
}

// One application-wide filter serves every window that asked for the
// behaviour: key presses reach it before the focused control sees them.
class EnterFilter : public QObject {
  public:
    void add(QWidget* window) {
        for (const QPointer<QWidget>& w : windows_) {
            if (w == window) return;
        }
        windows_.append(window);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // Enter on the numeric pad carries KeypadModifier, which is allowed; with Shift, Ctrl or
        // Alt the key passes through.
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // One key press can reach this filter for several objects, such as the native window or a
        // parent after its child ignored the key. Acting only for the focus widget handles it
        // once.
        if (!widget || widget != QApplication::focusWidget() || !covers(widget->window())) {
            return false;
        }
        if (IsMemo(widget)) return false;
        auto* button = qobject_cast<QAbstractButton*>(widget);
        // Check boxes and radio buttons are buttons too, but Enter moves on from them without
        // toggling them.
        if (button && !qobject_cast<QCheckBox*>(button) && !qobject_cast<QRadioButton*>(button)) {
            button->click();
            return true;
        }
        FocusNextControl(widget);
        return true;
    }

  private:
    bool covers(QWidget* window) {
        // Destroyed windows leave null pointers behind; they are cleared here.
        windows_.removeAll(QPointer<QWidget>());
        for (const QPointer<QWidget>& w : windows_) {
            if (w == window) return true;
        }
        return false;
    }

    QList<QPointer<QWidget>> windows_;
};

EnterFilter* Filter() {
    // The application owns the filter, so the pointer turns null when the application goes and a
    // later one gets a new filter.
    static QPointer<EnterFilter> filter;
    if (!filter) {
        filter = new EnterFilter;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
    return filter;
}

}  // namespace

void EnterMovesFocus(QWidget* window) {
    if (!window) return;
    Filter()->add(window->window());
}

void FocusNextControl(QWidget* from) {
    if (!from) return;
    QWidget* window = from->window();
    // The focus chain is a ring: coming back to `from` means no other control qualifies, and the
    // focus stays put.
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (TakesTabFocus(w, window)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
