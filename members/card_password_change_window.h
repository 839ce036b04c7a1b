#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TxgmmForm;
}

// "修改密码": a member card's password changed after the old one matched;
// an empty new password removes it.
class TxgmmForm : public QDialog {
    Q_OBJECT
  public:
    explicit TxgmmForm(QWidget* parent = nullptr);
    ~TxgmmForm() override;

    // "改密码" of the member window: the member's number, empty password
    // fields, shown modally.
    void OpenForMember(const QString& memberNumber);

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    Ui::TxgmmForm* ui;
};
