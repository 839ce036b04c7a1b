#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TxgdjForm;
}

// "修改登记": adds to the deposit of an occupied wristband and changes its
// remark on its open-bill row.
class TxgdjForm : public QDialog {
    Q_OBJECT
  public:
    explicit TxgdjForm(QWidget* parent = nullptr);
    ~TxgdjForm() override;

    // The wristband shown with its deposit and remark; nothing paid now.
    void PrepareFor(const QString& wristband);

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    Ui::TxgdjForm* ui;
};

// The window prepared for the wristband and shown modally.
void OpenRegistrationChange(TxgdjForm* window, const QString& wristband);
