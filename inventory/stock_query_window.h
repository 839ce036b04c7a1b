#pragma once
#include <QDialog>

namespace Ui {
class TdqkccxForm;
}
class Query;
class TdqkcreportForm;

// "当前库存查询": the stock of the stock-kept goods over all warehouses
// (ADODS_spkc) or in one (ADOQ_spkcck), and for the current item the
// quantities its document lines moved in the period, by kind.
class TdqkccxForm : public QDialog {
    Q_OBJECT
  public:
    explicit TdqkccxForm(QWidget* parent = nullptr);
    ~TdqkccxForm() override;

    TdqkcreportForm* DqkcreportForm = nullptr;  // given by the window set

    // The launcher's preparation: lists, today, all warehouses opened, the
    // statistics of the first item.
    void Prepare();

  public slots:
    void BitBtn1Click();  // "查询"
    void ComboBox1Change();
    void ComboBox2Change();
    void DBGrid1CellClick();
    void BitBtn3Click();  // "打印"

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    Query& ListInUse() const;
    void ShowList(Query& list);
    void ResetStatistics();
    void ShowStatistics();
    Ui::TdqkccxForm* ui;
    Query* shown_ = nullptr;
};
