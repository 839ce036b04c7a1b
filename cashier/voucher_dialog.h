#pragma once
#include <QDialog>
#include <QtGlobal>

class Query;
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

    bool AddMode = false;
    qint64 RowId = 0;

    // "发放": every input emptied, the first state, a face value of 0, the
    // issue time now, the number editable; AddMode.
    void PrepareToIssue();
    // "修改": the inputs from the register's current row, the number fixed,
    // the end number emptied; the row's id in RowId.
    void PrepareToEdit(const Query& row);

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    Ui::TffdjqForm* ui;

    bool IssueRange();
    bool SaveChange();
};
