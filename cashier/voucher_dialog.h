#pragma once
#include <QDialog>
#include <QtGlobal>

namespace Ui {
class TffdjqForm;
}

// "发放代金券": issues a range of voucher numbers (AddMode) or changes the
// voucher RowId; a save reopens the register's dataset and closes.
class TffdjqForm : public QDialog {
    Q_OBJECT
  public:
    explicit TffdjqForm(QWidget* parent = nullptr);
    ~TffdjqForm() override;

    Ui::TffdjqForm* ui;

    bool AddMode = false;
    qint64 RowId = 0;

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    bool IssueRange();
    bool SaveChange();
};
