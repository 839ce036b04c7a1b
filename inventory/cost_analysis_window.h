#pragma once
#include <QDialog>

namespace Ui {
class TcbfxForm;
}
class TcbfxreportForm;

// "成本分析": rebuilds [成本分析] from the settled lines of a period and shows
// it (ADODS_cbfx) filtered by category, name and stock keeping.
class TcbfxForm : public QDialog {
    Q_OBJECT
  public:
    explicit TcbfxForm(QWidget* parent = nullptr);
    ~TcbfxForm() override;

    TcbfxreportForm* CbfxreportForm = nullptr;  // given by the window set

    // The launcher's preparation: lists, today, [成本分析] emptied.
    void Prepare();

  public slots:
    void BitBtn1Click();  // "核算"
    void ComboBox1Change();
    void CheckBox1Click();
    void BitBtn3Click();  // "打印"

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void ApplyFilter();
    Ui::TcbfxForm* ui;
};
