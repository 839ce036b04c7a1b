#pragma once
#include <QDialog>
#include <QString>
#include <optional>

#include "cashier/settlement_bill.h"

class TposjzForm;
class CardPasswordPrompt;
namespace Ui {
class TcsxsForm;
}

// The counter sale as its window holds it: the sale number previewed, the
// member identified (none: "普通宾客") with the goods rate of the member's
// level (none: "无"), and the member edit's text while there is no member.
struct CounterSale {
    QString number;
    std::optional<BillMember> member;
    std::optional<double> rate;
    QString memberEntry;
};

// "超市销售": the counter-sale basket of [临时销售单] for a walk-in guest or
// a member identified by number. The goods come from the picker Panel1, the
// quantity editor Panel2 changes a line, and "开始结账" hands the basket to
// the payment window, which writes the sale and resets this window.
class TcsxsForm : public QDialog {
    Q_OBJECT
  public:
    explicit TcsxsForm(QWidget* parent = nullptr);
    ~TcsxsForm() override;

    // The sale; whoever changes it calls ShowSale.
    CounterSale Sale;
    // The member's labels and edits, the rate and the number from Sale.
    void ShowSale();

    bool StoredValueMember = false;
    double SaleTotal = 0;

    // Windows this one reaches, given by the window set.
    TposjzForm* PosjzForm = nullptr;
    // Asks for a member's card password; none installed asks nothing.
    CardPasswordPrompt* PasswordPrompt = nullptr;

    // Steps of the opening that every completed sale repeats: the next
    // number previewed, the guest and discount texts, an emptied basket,
    // both totals reset and both panels hidden.
    void ResetForNextSale();
    // The console's "超市销售": the reset, then shown modally.
    void OpenForSale();

  public slots:
    void FormCreate();
    void Edit1KeyPress();  // Enter in the member number
    void Edit1Click();
    void Edit4Click();
    void Edit4Change();
    void BitBtn5Click();  // picker "确定"
    void DBGrid2DblClick();
    void BitBtn6Click();  // picker "取消"
    void Edit5Exit();
    void Edit6Exit();
    void BitBtn1Click();  // "修改商品"
    void DBGrid1DblClick();
    void BitBtn7Click();  // quantity "确定"
    void BitBtn8Click();  // quantity "取消"
    void BitBtn2Click();  // "删除商品"
    void BitBtn3Click();  // "开始结账"
    void BitBtn4Click();  // "取消退出"

  protected:
    // FormClose: the picker's filter off, both datasets closed.
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Ui::TcsxsForm* ui;

    void ShowGuest();
    void RefuseMember();
    void AcceptMember(const QString& number);
    void OpenPicker();
    void ClosePicker();
    void ReloadBasket();
    // The quantity editor over the basket, for the line named.
    void ShowQuantityEditor(const QString& item, double quantity);
    bool showing_ = false;
};
