/*
 * Shows a window modally through a replaceable seam and blocks the caller until the seam returns.
 * PrepareAndShow counts the call as open, then picks the installed seam or the built-in one. The
 * built-in one lets a dialog run its own loop and gives other windows a local loop that
 * HideWatcher ends.
 */
#include "platform/ui/modal.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include "platform/ui/open_modals.h"

namespace {

// Ends a local event loop when the watched window is hidden or closed.
class HideWatcher : public QObject {
  public:
    HideWatcher(QWidget* window, QEventLoop* loop) : loop_(loop) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close) loop_->quit();
        // Only observes: the window still handles its own hide or close.
        return false;
    }

  private:
    QEventLoop* loop_;
};

class ExecModal : public ModalSeam {
  public:
    int show(QWidget* window) override {
        if (auto* dialog = qobject_cast<QDialog*>(window)) return dialog->exec();
        QPointer<QWidget> guard(window);
        const Qt::WindowModality before = window->windowModality();
        // This hide must precede the watcher, or its event would reach the watcher as the end of
        // the wait.
        if (window->isVisible()) window->hide();  // modality takes effect on show
        window->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        HideWatcher watcher(window, &loop);
        // Deleting the window also ends the wait; guard is then null, so the modality is not
        // restored on a dead object.
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        window->show();
        loop.exec(QEventLoop::DialogExec);
        if (guard) window->setWindowModality(before);
        return 0;
    }
};

ExecModal& RealModal() {
    static ExecModal modal;
    return modal;
}

ModalSeam* installedModal = nullptr;

}  // namespace

int PrepareAndShow(QWidget* window) {
    OpenModalScope open;
    ModalSeam* seam = installedModal ? installedModal : &RealModal();
    return seam->show(window);
}

ModalSeam* SetModalSeam(ModalSeam* seam) {
    ModalSeam* previous = installedModal;
    installedModal = seam;
    return previous;
}
