#pragma once
#include <QDialog>

namespace Ui {
class TgzrysingleForm;
}
class TczszForm;

// "操作人员": adds an operator with the password in its one-way form and one
// refused right per function of the rights catalogue.
class TgzrysingleForm : public QDialog {
    Q_OBJECT
  public:
    explicit TgzrysingleForm(QWidget* parent = nullptr);
    ~TgzrysingleForm() override;

    // The rights editor whose lists an added operator reloads.
    TczszForm* CzszForm = nullptr;

    // "增加": the three fields emptied.
    void PrepareAdd();

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    Ui::TgzrysingleForm* ui;
};
