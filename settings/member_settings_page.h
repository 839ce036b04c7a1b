#pragma once
#include <QWidget>

namespace Ui {
class MemberSettingsPage;
}
class ThydjForm;
class TjckszForm;

// The page "会员设置" of the settings window: the member settings ([会员设置])
// with "保存", and the sub-pages "会员等级设置" (DBGrid8 over ADODS_hydj) and
// "计次卡类型设置" (DBGrid12 over ADODS_jcklx), whose buttons act on the
// sub-page shown. Its controls carry the settings window's names; it is
// inserted into that window's page.
class MemberSettingsPage : public QWidget {
    Q_OBJECT
  public:
    explicit MemberSettingsPage(QWidget* parent = nullptr);
    ~MemberSettingsPage() override;

    // The dialogs this page opens (owned by the page).
    ThydjForm* HydjForm;
    TjckszForm* JckszForm;

    // The settings window's preparation of this page: the settings read from
    // [会员设置], both lists opened and laid out, the sub-page "会员等级设置"
    // shown.
    void Prepare();
    // The settings window's closing of this page's lists.
    void CloseLists();

  public slots:
    void BitBtn9Click();   // "保存"
    void BitBtn28Click();  // "添加类型"
    void BitBtn29Click();  // "修改类型", also a double click on either list
    void BitBtn30Click();  // "删除类型"

  private:
    bool LevelPageShown() const;
    void EditLevel();
    void EditCountCardType();
    Ui::MemberSettingsPage* ui;
};
