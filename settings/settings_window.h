#pragma once
#include <QDialog>
#include <QString>

class TjflxForm;
class TsplbForm;
class TspszForm;
class TtcszForm;
class TtpszForm;
class TyhfaForm;
namespace Ui {
class TxtszForm;
}

// The system settings window "系统设置": five pages of base data and single-row
// settings over the data module's datasets. Created once; every opening runs
// PrepareSettingsWindow (prepare_settings_window.h), which reads everything
// afresh and shows it modally. Closing in any way runs FormClose.
//
// Each page's wiring and handlers live in a file of their own:
// settings_window_goods_page, settings_window_checkout_page and
// settings_window_billing_page for the pages built here, and
// settings_window_units_page, settings_window_technicians_page and
// settings_window_members_page for the pages "基础项目设置", "技师设置" and
// "会员设置", whose controls are page widgets of their own placed into the
// empty tabs TabSheet1, TabSheet3 and TabSheet4.
class TxtszForm : public QDialog {
    Q_OBJECT
  public:
    // Builds the window and the editors it opens; the data module must exist.
    explicit TxtszForm(QWidget* parent = nullptr);
    ~TxtszForm() override;

    // The editors this window opens (owned by it, created with it).
    TjflxForm* JflxForm = nullptr;  // hourly billing type
    TyhfaForm* YhfaForm = nullptr;  // discount scheme
    TsplbForm* SplbForm = nullptr;  // goods category
    TspszForm* SpszForm = nullptr;  // goods item
    TtpszForm* TpszForm = nullptr;  // ticket package
    TtcszForm* TcszForm = nullptr;  // commission rules

    // Fills every page (the preparation of PrepareSettingsWindow) and shows
    // the page captioned `startPage`; does not show the window.
    void PrepareForOpening(const QString& startPage);

    // Every way of closing (close box, Esc, "关闭") runs FormClose first.
    void done(int result) override;

  signals:
    // The checkout settings were saved: the console's VoicePromptEnabled
    // takes this value, so the next settlement follows it without a restart.
    void VoicePromptChanged(bool enabled);

  public slots:
    // The closing steps: every list closed, the client filters of the unit,
    // technician and goods lists switched off.
    void FormClose();

    // -- "商品项目设置": goods categories, goods, packages, commission rules
    void ComboBox3Change();  // "按项目类型过滤："
    void BitBtn10Click();    // "添加类型"
    void BitBtn11Click();    // "修改类型", also a double click on DBGrid3
    void BitBtn12Click();    // "删除类型"
    void BitBtn13Click();    // "添加商品"
    void BitBtn1Click();     // "添加套票"
    void BitBtn14Click();    // "修改商品", also a double click on DBGrid4
    void BitBtn15Click();    // "删除商品"
    void BitBtn17Click();    // "提成设置"

    // -- "消费、计费设置": checkout settings and discount schemes
    void BitBtn16Click();        // checkout "保存"
    void CheckBox8Click(bool);   // "启用全场打折"
    void CheckBox9Click(bool);   // row 2
    void CheckBox12Click(bool);  // row 3
    void Label50Click();         // "设置按消费金额对个别项目打折的方案"
    void DBGrid9CellClick();     // a scheme chosen
    void BitBtn31Click();        // scheme "添加"
    void BitBtn32Click();        // scheme "删除"
    void BitBtn33Click();        // scheme panel "关闭"

    // -- "消费、计费设置": hourly and all-day billing
    void BitBtn34Click();  // "添加类型"
    void BitBtn35Click();  // "修改类型", also a double click on DBGrid10
    void BitBtn36Click();  // "删除类型"
    void BitBtn37Click();  // "关闭": closes the window
    void BitBtn38Click();  // all-day "保存"

  public:
    // Lays out a list again after its dataset was (re)opened: rows reloaded,
    // widths and hidden columns as the window shows them, titles centred.
    // Editors of other pages that reopen these lists (a room type makes its
    // goods category) call them too.
    void LayoutGoodsCategoriesGrid();  // DBGrid3, ADODS_splb
    void LayoutGoodsGrid();            // DBGrid4, ADODS_spxx
    void LayoutBillingTypesGrid();     // DBGrid10, ADODS_zdjf
    void LayoutSchemeGrids();          // DBGrid9 and DBGrid11, ADODS_yhfa, ADOQ_yhmx

  private:
    // Wiring of each page's controls when the window is built, one per page
    // file. The hosted pages create their page widget here.
    void ConnectUnitsPage();
    void ConnectGoodsPage();
    void ConnectTechniciansPage();
    void ConnectMembersPage();
    void ConnectCheckoutPage();
    void ConnectBillingPage();

    // Each page's part of the opening, in the order the window is prepared:
    // its lists opened unfiltered and laid out, its filter combo refilled with
    // its first entry chosen, its single-row settings read. The hosted pages'
    // parts are in their page files, the others in prepare_settings_window.cpp.
    void PrepareUnitsPage();
    void PrepareGoodsPage();
    void PrepareTechniciansPage();
    void PrepareMembersPage();
    void PrepareCheckoutPage();
    void PrepareBillingPage();

    void ShowSchemePanel();
    void HideSchemePanel();

    Ui::TxtszForm* ui;
};
