#pragma once
#include <QDateTime>
#include <QDialog>
#include <QString>

class MoneyEdit;
class TjbxxhzreportForm;
class TjbxxreportForm;
class TreloginForm;
namespace Ui {
class ThbdlForm;
}

// The takings of the current shift, since the latest handover.
struct ShiftFigures {
    QDateTime start;          // the latest [交班时间]; FirstShiftStart() when none
    QString handingOver;      // its [接班员工]; "超级用户" when none
    double carry = 0;         // its [交接金额] (前班结余)
    double cash = 0;          // the sums of [结帐单] after the start (null: 0)
    double storedValue = 0;   // 储值卡: not in the total
    double voucher = 0;       // 代金券
    double bankCard = 0;      // 银行卡
    double signedAmount = 0;  // 签单/抹零: not in the total
    double weChat = 0;        // 微信
    double alipay = 0;        // 支付宝
    double deposits = 0;      // the deposits of every open bill

    // 营业款总额: carry + cash + voucher + bank card + WeChat + Alipay.
    double shiftTotal() const;
    // 交接金额 as shown: the total and the deposits held, less what is handed
    // up, plus what is handed down.
    double shownHandoverAmount(double handedUp, double handedDown) const;
    // 交接金额 as stored, which the next shift carries over: the deposits are
    // not in it, since the next shift counts the deposits then held itself.
    double storedHandoverAmount(double handedUp, double handedDown) const;
};

// Reads the figures: the latest handover, ADOQ_jzdjexx after its time, the
// deposits of [顾客开单].
ShiftFigures ReadShiftFigures();
// The statement of the latest handover, and the takings of the first shift
// ever (ADOQ_jzdjexx read from the index that holds its sums).
extern const QString kLatestHandoverSql;
extern const QString kFirstShiftTakingsSql;

// "换班登录": the takings of the shift with the cash handed up and down, the
// handover record, the shift-change login, and the handover log with its
// filter and printed list.
class ThbdlForm : public QDialog {
    Q_OBJECT
  public:
    explicit ThbdlForm(QWidget* parent = nullptr);
    ~ThbdlForm() override;

    // The windows this one opens, given by the window set.
    TreloginForm* ReloginForm = nullptr;
    TjbxxreportForm* JbxxreportForm = nullptr;
    TjbxxhzreportForm* JbxxhzreportForm = nullptr;

    // The figures shown, as computed when the window was prepared.
    ShiftFigures Figures;
    QDateTime ShiftEnd;  // the end in Label16: the moment of the preparation

    // ADODS_jbxx opened and laid out, the figures read and shown, the operator
    // list filled, the history day today, both edits 0, the first page.
    void Prepare();

    // The hand-up and hand-down checks of leaving the two edits, run again
    // before a handover is recorded (a click straight on a button skips the
    // leave): a refusal shows its message, focuses the edit on the first page
    // and gives false; otherwise Label25 is recomputed.
    bool HandOverAmountsStand();
    // The [交班信息] row of a handover to `incoming`, at now.
    void RecordHandover(const QString& incoming);
    double HandedUp() const;
    double HandedDown() const;

  public slots:
    void CurrencyEdit1Exit();  // handed up
    void CurrencyEdit2Exit();  // handed down
    void BitBtn1Click();       // "确定交班"
    void BitBtn2Click();       // "打印交班记录"
    void BitBtn3Click();       // "取消交班"
    void BitBtn4Click();       // "确定交班" (history page)
    void BitBtn5Click();       // "查询"
    void BitBtn6Click();       // "取消交班" (history page)
    void BitBtn7Click();       // "打印"

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;  // any close: the log's filter off, closed

  private:
    bool Refuse(MoneyEdit* edit, const QString& message);
    bool HandedUpStands();
    bool HandedDownStands();
    void ShowHandoverAmount();
    void ConfirmHandover();

    Ui::ThbdlForm* ui;
    bool refusing_ = false;
};

// The console's "换班登录": the window prepared and shown modally.
void OpenShiftHandover(ThbdlForm* window);
