#pragma once
#include <QWidget>

namespace Ui {
class TechnicianSettingsPage;
}
class TfwbcForm;
class TfwsdjForm;
class TjsszForm;

// The page "技师设置" of the settings window: the three technician-state
// switches ([技师状态]), the shifts (DBGrid5 over ADODS_bc), the technician
// types (DBGrid6 over ADODS_jslx) and the technicians (DBGrid7 over ADODS_js)
// with the type filter ComboBox4. Its controls carry the settings window's
// names; it is inserted into that window's page.
class TechnicianSettingsPage : public QWidget {
    Q_OBJECT
  public:
    explicit TechnicianSettingsPage(QWidget* parent = nullptr);
    ~TechnicianSettingsPage() override;

    // The dialogs this page opens (owned by the page).
    TfwbcForm* FwbcForm;
    TfwsdjForm* FwsdjForm;
    TjsszForm* JsszForm;

    // The settings window's preparation of this page: the switches read from
    // [技师状态], the three lists opened unfiltered and laid out, the filter
    // "所有技师" followed by every technician type.
    void Prepare();
    // The settings window's closing of this page's lists.
    void CloseLists();

  public slots:
    void CheckBox1Click();   // "启用服务生状态"
    void BitBtn18Click();    // "保存"
    void BitBtn19Click();    // "添加班次"
    void BitBtn20Click();    // "修改班次", also a double click on the shift list
    void BitBtn21Click();    // "删除班次"
    void BitBtn22Click();    // "添加类型"
    void BitBtn23Click();    // "修改类型", also a double click on the type list
    void BitBtn24Click();    // "删除类型"
    void BitBtn25Click();    // "添加技师"
    void BitBtn26Click();    // "修改技师", also a double click on the technician list
    void BitBtn27Click();    // "删除技师"
    void ComboBox4Change();  // "按服务等级过滤："

  private:
    Ui::TechnicianSettingsPage* ui;
};
