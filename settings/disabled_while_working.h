#pragma once
#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <vector>

// Disables a window's buttons while its work runs, so a second press cannot
// start the work again; they are enabled again however the work ends.
class DisabledWhileWorking {
  public:
    DisabledWhileWorking(std::initializer_list<QWidget*> widgets) {
        for (QWidget* widget : widgets) {
            widgets_.emplace_back(widget);
            widget->setEnabled(false);
        }
    }
    ~DisabledWhileWorking() {
        for (const QPointer<QWidget>& widget : widgets_) {
            if (widget) widget->setEnabled(true);
        }
    }
    DisabledWhileWorking(const DisabledWhileWorking&) = delete;
    DisabledWhileWorking& operator=(const DisabledWhileWorking&) = delete;

  private:
    std::vector<QPointer<QWidget>> widgets_;
};
