#include "platform/ui/after_first_paint.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Watches the window's events for its first paint, then goes.
class FirstPaintWatch : public QObject {
  public:
    FirstPaintWatch(QWidget* window, std::function<void()> then)
        : QObject(window), window_(window), then_(std::move(then)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Paint && then_) {
            // The paint is still being handled; `then` waits for the next
            // turn of the event loop, when the window is on screen.
            QTimer::singleShot(0, window_.data(), std::move(then_));
            then_ = nullptr;
            window_->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

  private:
    QPointer<QWidget> window_;
    std::function<void()> then_;
};

}  // namespace

void AfterFirstPaint(QWidget* window, std::function<void()> then) {
    if (!window || !then) return;
    window->installEventFilter(new FirstPaintWatch(window, std::move(then)));
}
