#pragma once
#include <QDialog>
#include <functional>

namespace Ui {
class TyycxForm;
}

class TbkxfmxForm;
class TfwstccxForm;
class TjzdcxForm;
class TlbxxcxForm;
class TspxftjForm;
class TsymxcxForm;
class TyybbForm;

// "营业查询": eight buttons, each checking its right, preparing its query
// window for today and showing it modally over the launcher, which stays
// open. Fixed at 340 × 232 over a background picture.
class TyycxForm : public QDialog {
    Q_OBJECT
  public:
    explicit TyycxForm(QWidget* parent = nullptr);
    ~TyycxForm() override;

    // The windows the buttons open, given by the reports window set.
    TlbxxcxForm* LbxxcxForm = nullptr;
    TsymxcxForm* SymxcxForm = nullptr;
    TbkxfmxForm* BkxfmxForm = nullptr;
    TjzdcxForm* JzdcxForm = nullptr;
    TfwstccxForm* FwstccxForm = nullptr;
    TspxftjForm* SpxftjForm = nullptr;
    TyybbForm* YybbForm = nullptr;
    // "挂账单查询" opens the credit-bill settlement window of the cashier,
    // which installs this opener; until then the button checks the right and
    // opens nothing.
    std::function<void()> OpenCreditBills;

    // The function names the buttons check, in button order ("帐" where the
    // captions write "账").
    static const QStringList& RightNames();

  public slots:
    void BitBtn1Click();  // "来宾信息查询"
    void BitBtn2Click();  // "收银明细查询"
    void BitBtn3Click();  // "宾客消费明细"
    void BitBtn4Click();  // "结账单查询"
    void BitBtn5Click();  // "服务生提成查询"
    void BitBtn6Click();  // "挂账单查询"
    void BitBtn7Click();  // "商品消费统计"
    void BitBtn8Click();  // "营业报表"

  private:
    Ui::TyycxForm* ui;
};
