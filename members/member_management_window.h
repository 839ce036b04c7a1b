#pragma once
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class Query;
class QTableView;
class ThyxxForm;
class TxgmmForm;
class ThyhkForm;
class ThyxxreportForm;
class ThyxfqkreportForm;
class TgrxfmxreportForm;
class ThyzzhzreportForm;
class ThyczhzreportForm;
class ThyjcczhzreportForm;
class TdhspjlreportForm;

namespace Ui {
class ThyglForm;
}

// "会员管理": the member list with the launch buttons of every member
// operation and the records of the member clicked, and five pages that query
// the members' bills, transfers, recharges, count-card recharges and
// redemptions over a period, each with its printout. The window itself only
// reads; the writing windows it opens are given to it by the window set.
class ThyglForm : public QDialog {
    Q_OBJECT
  public:
    explicit ThyglForm(QWidget* parent = nullptr);
    ~ThyglForm() override;

    // The console's opening ("会员管理"): level list, emptied keywords, the
    // member list laid out, every period page on today, the record lists
    // empty, the first pages. Shown by the caller.
    void PrepareForOpening();

    // The windows the page-1 buttons open (owned by the window set).
    ThyxxForm* HyxxForm = nullptr;  // "添加会员", "修改"
    TxgmmForm* XgmmForm = nullptr;  // "改密码"
    ThyhkForm* HyhkForm = nullptr;  // "补卡"

    // The operations of other windows of the set, run by their buttons after
    // the right check and only when the list they act on is open and not
    // empty: "充值" (right "会员充值"), "转帐" ("会员转帐"), "兑换商品"
    // ("兑换商品"), and page 6 "删除", which makes its own check.
    std::function<void()> RechargeMember;
    std::function<void()> TransferFromMember;
    std::function<void()> RedeemPoints;
    std::function<void()> DeleteRedemption;

    // The member list (ADODS_hyxx) and its current row.
    bool HasCurrentMember() const;
    QString CurrentMemberNumber() const;  // empty without a current member
    Query& MemberList() const;
    // The current row of page 6 (ADOQ_dhspjl).
    bool HasCurrentRedemption() const;
    Query& RedemptionList() const;

    // The member list opened again (on its first member) and laid out; only
    // the member rows written since it was read are read again.
    void ReopenMemberList();
    // The member list brought up to date on the member it stood on, and laid
    // out: a write shown where the operator stood.
    void RefreshMemberList();
    // The member list laid out again after its dataset was changed in place.
    void LayOutMemberList();
    // The five record lists under the member list for one member (the current
    // one when the number is empty), and the record page "计次卡余额".
    void OpenMemberRecords(const QString& memberNumber = {});
    // A period page's list queried again for its period and keyword
    // (pages 2 to 6, as in PageControl1 counted from 1).
    void QueryPeriodPage(int page);
    // A period page's list shown again after another window reopened its
    // dataset (a recharge, transfer or redemption lists today's rows).
    void ReloadPeriodList(int page);

    // The layouts this window prints; the bill-lines layout is also printed
    // by the business queries.
    std::unique_ptr<ThyxxreportForm> HyxxreportForm;
    std::unique_ptr<ThyxfqkreportForm> HyxfqkreportForm;
    std::unique_ptr<TgrxfmxreportForm> GrxfmxreportForm;
    std::unique_ptr<ThyzzhzreportForm> HyzzhzreportForm;
    std::unique_ptr<ThyczhzreportForm> HyczhzreportForm;
    std::unique_ptr<ThyjcczhzreportForm> HyjcczhzreportForm;
    std::unique_ptr<TdhspjlreportForm> DhspjlreportForm;

  public slots:
    // Page 1.
    void SpeedButton1Click();   // "添加会员"
    void SpeedButton2Click();   // "修改" (also a double click on the member list)
    void SpeedButton3Click();   // "删除"
    void SpeedButton4Click();   // "充值"
    void SpeedButton5Click();   // "转帐"
    void SpeedButton6Click();   // "兑换商品"
    void SpeedButton7Click();   // "改密码"
    void SpeedButton8Click();   // "查询"
    void SpeedButton9Click();   // "打印"
    void SpeedButton10Click();  // "补卡"
    void DBGrid1CellClick();    // a member clicked: its records
    // Page 2 "会员消费信息查询".
    void SpeedButton11Click();  // "过滤": the state menu at the mouse
    void SpeedButton12Click();  // "查询"
    void SpeedButton13Click();  // "刷新"
    void SpeedButton14Click();  // "列清单"
    void SpeedButton15Click();  // "打印"
    void N1Click();             // "所有帐单"
    void N2Click();             // "结帐帐单"
    void N3Click();             // "挂帐帐单"
    void N4Click();             // "免费帐单"
    void N5Click();             // "已退帐单"
    void N6Click();             // "会员充值"
    // Page 3 "储值卡转帐记录查询".
    void SpeedButton16Click();  // "查询"
    void SpeedButton17Click();  // "打印"
    // Page 4 "储值卡充值记录".
    void SpeedButton18Click();  // "查询"
    void SpeedButton19Click();  // "打印"
    // Page 5 "计次卡充值记录".
    void SpeedButton21Click();  // "查询"
    void SpeedButton22Click();  // "打印"
    // Page 6 "兑换商品记录".
    void SpeedButton23Click();  // "查询"
    void SpeedButton20Click();  // "删除"
    void SpeedButton24Click();  // "打印"

    void done(int result) override;  // closing: filters off, lists closed

  private:
    struct PeriodPage;
    const PeriodPage& Page(int page) const;
    void RunPeriodQuery(const PeriodPage& page);
    void PrintPeriodPage(const PeriodPage& page);
    void ReloadPeriodGrid(const PeriodPage& page);
    void ReloadRecordGrids();
    void SetBillStateFilter(const QString& state);
    // Runs a hook of the set after its right check, when the member list
    // has a current member.
    void RunMemberHook(const QString& rightsName, const std::function<void()>& hook);

    Ui::ThyglForm* ui;
    std::vector<PeriodPage> pages_;  // pages 2 to 6
};
