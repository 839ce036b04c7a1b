#pragma once
#include <QDialog>
#include <QString>
#include <utility>
#include <vector>

class QModelIndex;
namespace Ui {
class TbtjsForm;
}

// "合并帐单": puts the wristbands of several open bills under the bill of one
// main wristband. The left list ([合并区1]) holds every open-bill row, the
// merge list ([合并区2]) the chosen ones; "确定" moves every other chosen
// wristband, its lines and its commission rows to the main wristband's bill
// in one transaction.
class TbtjsForm : public QDialog {
    Q_OBJECT
  public:
    explicit TbtjsForm(QWidget* parent = nullptr);
    ~TbtjsForm() override;

    // Both lists emptied, the left one refilled from [顾客开单], both edits
    // emptied.
    void Prepare();

  public slots:
    void Edit1Change(const QString& text);
    void SpeedButton1Click();  // "添加到合并区"
    void SpeedButton2Click();  // "从合并区删除"
    void DBGrid2CellClick(const QModelIndex& index);
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void closeLists();

    Ui::TbtjsForm* ui;
};

// The window prepared and shown modally (the command "合并帐单").
void OpenBillMerge(TbtjsForm* window);

// The writes of a merge: each (old bill, wristband) of `others`, its lines and
// its commission rows moved to `mainBill`, in one transaction.
void MergeIntoBill(const QString& mainBill, const std::vector<std::pair<QString, QString>>& others);
