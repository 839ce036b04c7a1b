#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TchangemmForm;
}

// "更改密码": an operator changes the own password; the old one must match,
// the new one is stored only in the salted one-way form.
class TchangemmForm : public QDialog {
    Q_OBJECT
  public:
    explicit TchangemmForm(QWidget* parent = nullptr);
    ~TchangemmForm() override;

    QString OperatorName;  // whose password is changed

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    Ui::TchangemmForm* ui;
};

// The three edits emptied, the current operator's name set, shown modally.
void OpenPasswordChange(TchangemmForm* window);
