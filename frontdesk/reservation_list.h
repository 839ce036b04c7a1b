#pragma once
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <functional>

class QAction;
class QMenu;
class TsjcxForm;
class TydbjreportForm;
namespace Ui {
class TydglForm;
}

// "预订管理": the reservations ([预订包间], ADODS_ydbj, latest arrival first),
// active rows in blue and the others in grey, with search, the arrival
// filters, the printed list, cancel, restore and delete. Cancel, restore and
// delete write the row and the unit's state in one transaction; the board's
// icon follows the commit and the counters are left to the worker.
class TydglForm : public QDialog {
    Q_OBJECT
  public:
    explicit TydglForm(QWidget* parent = nullptr);
    ~TydglForm() override;

    // Reservation entry, installed by the application once that window
    // exists: a new reservation, and the current row. Unset: nothing opens.
    std::function<void()> OpenNewReservation;
    std::function<void()> OpenReservationForEdit;

    // Windows this one opens, given by the window set.
    TsjcxForm* SjcxForm = nullptr;
    TydbjreportForm* YdbjreportForm = nullptr;

    // The pop-ups of "过滤" and "取消/还原".
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* N1 = nullptr;  // "今天预订到达的宾客"
    QAction* N2 = nullptr;  // "明天预订到达的宾客"
    QAction* N3 = nullptr;  // "预订时间范围在......"
    QAction* N4 = nullptr;  // "取消"
    QAction* N5 = nullptr;  // "还原"

    // The opening: the search emptied and the list opened and laid out.
    void PrepareForOpening();
    // The list shown again after its rows or filter changed.
    void ReloadList();

  public slots:
    void BitBtn1Click();  // "添加预订"
    void BitBtn2Click();  // "修改" (and the row's double click)
    void BitBtn3Click();  // "删除"
    void BitBtn4Click();  // "查询"
    void BitBtn5Click();  // "过滤"
    void BitBtn6Click();  // "刷新"
    void BitBtn7Click();  // "打印"
    void BitBtn8Click();  // "取消/还原"
    void BitBtn9Click();  // "退出"
    void N1Click();
    void N2Click();
    void N3Click();
    void N4Click();
    void N5Click();

  protected:
    void done(int result) override;  // the filter off and the list closed

  private:
    void FilterArrivalsOn(const QDate& day);
    void FilterArrivals(const QDateTime& from, const QDateTime& to);

    Ui::TydglForm* ui;
};
