/*
 * Attaches small behaviours to controls through event filters. Each free function creates a filter
 * whose constructor makes the control its parent and installs itself there, so the caller keeps
 * nothing and the filter is deleted with the control. Both filters return false, so the control
 * still handles the event itself.
 */
#include "platform/ui/edit_rules.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

namespace {

class PressExclusion : public QObject {
  public:
    PressExclusion(QCheckBox* pressed, const QList<QCheckBox*>& others) : QObject(pressed) {
        for (QCheckBox* box : others) others_.append(box);
        pressed->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The other boxes may be destroyed before the pressed one; their QPointer is then null
            // and is skipped.
            for (const QPointer<QCheckBox>& box : others_) {
                if (box) box->setChecked(false);
            }
        }
        return false;
    }

  private:
    QList<QPointer<QCheckBox>> others_;
};

class LeaveDefault : public QObject {
  public:
    LeaveDefault(QLineEdit* edit, const QString& text) : QObject(edit), text_(text) {
        edit->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            auto* edit = static_cast<QLineEdit*>(watched);
            // Only a truly empty text is replaced; spaces count as input.
            if (edit->text().isEmpty()) edit->setText(text_);
        }
        return false;
    }

  private:
    QString text_;
};

}  // namespace

void UncheckOthersOnPress(QCheckBox* pressed, const QList<QCheckBox*>& others) {
    new PressExclusion(pressed, others);
}

void EmptyBecomesOnLeave(QLineEdit* edit, const QString& text) { new LeaveDefault(edit, text); }
