#pragma once
#include <QDialog>

class TffdjqForm;
namespace Ui {
class TdjqglForm;
}

// "代金券管理": the register of issued vouchers ([代金券]), filtered by
// issue time on "查询"; "发放" and "修改" open the issue dialog, "删除"
// deletes the current voucher.
class TdjqglForm : public QDialog {
    Q_OBJECT
  public:
    explicit TdjqglForm(QWidget* parent = nullptr);
    ~TdjqglForm() override;

    // The issue dialog, given by the window set.
    TffdjqForm* FfdjqForm = nullptr;

    // The console's "代金券管理": today's whole day preset, every voucher
    // listed, shown modally.
    void OpenRegister();
    // The list shown again with its layout.
    void ReloadList();

  public slots:
    void SpeedButton1Click();  // "发放"
    void SpeedButton2Click();  // "修改"
    void DBGrid1DblClick();
    void SpeedButton3Click();  // "删除"
    void SpeedButton4Click();  // "查询"

  protected:
    // FormClose: the filter dropped and the list closed.
    void done(int result) override;

  private:
    Ui::TdjqglForm* ui;
};
