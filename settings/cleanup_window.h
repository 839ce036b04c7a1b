#pragma once
#include <QDialog>

namespace Ui {
class TsjqlForm;
}
class TysgcForm;

// "数据清理": after the operator's confirmation and a dated copy of the
// database in the backup folder, "开始清理" empties the transaction tables,
// frees every unit and technician and empties the instant reminders in one
// transaction; the console's board then shows every unit free.
class TsjqlForm : public QDialog {
    Q_OBJECT
  public:
    explicit TsjqlForm(QWidget* parent = nullptr);
    ~TsjqlForm() override;

    // The progress window shown while the tables are emptied.
    TysgcForm* YsgcForm = nullptr;

  public slots:
    void BitBtn1Click();  // "开始清理"

  private:
    Ui::TsjqlForm* ui;
};
