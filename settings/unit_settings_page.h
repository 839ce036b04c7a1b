#pragma once
#include <QWidget>

namespace Ui {
class UnitSettingsPage;
}
class TfjlxForm;
class TplspfjForm;
class TspfjForm;

// The page "基础项目设置" of the settings window: wristband and room types
// (DBGrid1 over ADODS_fjlx) and the wristbands and rooms (DBGrid2 over
// ADODS_spfj) with the type filter ComboBox2. Its controls carry the settings
// window's names; it is inserted into that window's page.
class UnitSettingsPage : public QWidget {
    Q_OBJECT
  public:
    explicit UnitSettingsPage(QWidget* parent = nullptr);
    ~UnitSettingsPage() override;

    // The dialogs this page opens (owned by the page).
    TfjlxForm* FjlxForm;
    TspfjForm* SpfjForm;
    TplspfjForm* PlspfjForm;

    // The settings window's preparation of this page: the types list, the type
    // filter ("所有包间" and one entry per type) and the unfiltered unit list.
    void Prepare();
    // The settings window's closing of this page's lists.
    void CloseLists();

  public slots:
    void BitBtn2Click();     // "添加类型"
    void BitBtn3Click();     // "修改类型", also a double click on the types list
    void BitBtn4Click();     // "删除类型"
    void BitBtn5Click();     // "单个添加"
    void BitBtn6Click();     // "批量添加"
    void BitBtn7Click();     // "修改包间", also a double click on the unit list
    void BitBtn8Click();     // "删除包间"
    void ComboBox2Change();  // "按包间类型过滤："

  private:
    void ReloadLists();
    Ui::UnitSettingsPage* ui;
};
