#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TghsxxForm;
class TghsxxsForm;
}  // namespace Ui
class TghsxxreportForm;

// "供货商信息": the suppliers (ADODS_ghs) and the documents recorded under the
// current supplier's name (ADOQ_djhzxx); adds, changes, deletes and prints.
class TghsxxForm : public QDialog {
    Q_OBJECT
  public:
    explicit TghsxxForm(QWidget* parent = nullptr);
    ~TghsxxForm() override;

    // Given by the window set.
    class TghsxxsForm* GhsxxsForm = nullptr;
    TghsxxreportForm* GhsxxreportForm = nullptr;

    // The launcher's preparation: the suppliers, the first one's documents,
    // the keyword emptied.
    void Prepare();
    // The documents recorded under `name` (NoMatchKey for none).
    void ShowDocumentsOf(const QString& name);

  public slots:
    void SpeedButton1Click();  // "增加"
    void SpeedButton2Click();  // "修改"
    void DBGrid1DblClick();
    void SpeedButton3Click();  // "删除"
    void BitBtn1Click();       // "查询"
    void BitBtn3Click();       // "打印"
    void DBGrid1CellClick();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void ShowCurrentDocuments();
    void ReloadSuppliers();
    Ui::TghsxxForm* ui;
};

// The supplier dialog "供货商信息": adds (AddMode) or changes the current
// supplier of ADODS_ghs.
class TghsxxsForm : public QDialog {
    Q_OBJECT
  public:
    explicit TghsxxsForm(QWidget* parent = nullptr);
    ~TghsxxsForm() override;

    bool AddMode = false;
    // The name saved last ("保存"), whose documents the list shows next.
    QString SavedName;

    void PrepareAdd();
    void PrepareEdit();  // from the current row of ADODS_ghs

  public slots:
    void BitBtn1Click();  // "保存"
    void BitBtn2Click();  // "取消"

  private:
    Ui::TghsxxsForm* ui;
};

// The names the system keeps for itself as counterparties: the default
// supplier's and the club's own ("本单位"); no other supplier may take them.
bool IsReservedSupplierName(const QString& name);
