#pragma once
#include <QDialog>

#include "settings/technician_list_report.h"

namespace Ui {
class TjsglForm;
}
class QListWidgetItem;
class QMenu;
class TjspbForm;

// "技师管理": the technicians with their state and shift (DBGrid1 over
// ADODS_jsgl), filtered by shift and name, printed, set off duty, on duty,
// free or busy by hand, and given a shift through TjspbForm; the page
// "技师状态" shows every technician as an icon of their state (ListView1).
class TjsglForm : public QDialog {
    Q_OBJECT
  public:
    explicit TjsglForm(QWidget* parent = nullptr);
    ~TjsglForm() override;

    // The item data role of a state-list item that holds its picture's index
    // (0 free, 1 busy, 2 off duty); Qt::UserRole holds the technician's number.
    static constexpr int kStateIconRole = Qt::UserRole + 1;

    TjspbForm* JspbForm;  // the rota dialog (owned by the window)
    QMenu* PopupMenu1;    // "过滤状态": N1 to N4
    TfwsxxreportForm FwsxxreportForm;

    // The console's preparation (ToolButton12Click): the shift filter
    // "所有班次" and every shift, the name emptied, every technician listed and
    // shown as an icon, the first page shown.
    void PrepareForOpening();

    // FormClose, for every way of closing: the list's filter is switched off
    // and the list closed.
    void done(int result) override;

  public slots:
    void BitBtn1Click();   // "查询"
    void BitBtn2Click();   // "刷新" on the page "技师管理"
    void BitBtn3Click();   // "打印"
    void BitBtn4Click();   // "排班"
    void BitBtn5Click();   // "停工"
    void BitBtn6Click();   // "开工"
    void BitBtn7Click();   // "空闲"
    void BitBtn8Click();   // "繁忙"
    void BitBtn9Click();   // "闲状态"
    void BitBtn10Click();  // "忙状态"
    void BitBtn11Click();  // "停工状态"
    void BitBtn12Click();  // "过滤状态"
    void BitBtn13Click();  // "刷新" on the page "技师状态"
    void N1Click();        // "所有服务生"
    void N2Click();        // "空闲服务生"
    void N3Click();        // "繁忙服务生"
    void N4Click();        // "停工服务生"

  private:
    void ReloadList();
    // Empties the icon view and fills it with the technicians of one state
    // (every technician for an empty state).
    void RebuildStateView(const QString& state);
    void ChangeState(const QString& state, bool clearService);
    Ui::TjsglForm* ui;
};
