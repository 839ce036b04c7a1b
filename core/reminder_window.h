#pragma once
#include <QWidget>

class QTableView;
namespace Ui {
class TtxckForm;
}

// The reminder window "提醒窗口": a fixed 382 × 146 window that stays on top,
// with only its system menu, whose grid shows the instant-reminder list
// [即时提醒] (ADODS_jstx) in the reminder look. Closing it only hides it.
class TtxckForm : public QWidget {
    Q_OBJECT
  public:
    explicit TtxckForm(QWidget* parent = nullptr);
    ~TtxckForm() override;

    QTableView* DBGrid1() const;

  private:
    Ui::TtxckForm* ui;
};
