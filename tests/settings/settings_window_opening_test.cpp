// Opening and closing the settings window "系统设置" from its two openers.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "platform/data/list_filter.h"
#include "settings/billing_type_dialog.h"
#include "settings/commission_rules_dialog.h"
#include "settings/discount_scheme_dialog.h"
#include "settings/goods_category_dialog.h"
#include "settings/goods_item_dialog.h"
#include "settings/ticket_package_dialog.h"
#include "settings_window_fixture.h"

namespace {

// What the window shows while it is open, copied out because closing it closes the lists. The
// flags and the row count start at values the test does not expect, such as -1 rows or a filtered
// goods list, so a script that never ran cannot pass as a correct opening.
struct OpeningState {
    QString page;
    QString billingPage;
    bool schemePanelHidden = false;
    int categoryEntries = 0;
    QString firstCategoryEntry;
    bool goodsFiltered = true;
    bool goodsOpen = false;
    QStringList typeFilter;
    int unitTypeRows = -1;
    QString technicianFilter;
    QString memberPage;
};

// Reads the window by control name, and the goods list from the shared data module, where its
// filter and open state live. It must run before the window closes.
OpeningState StateOf(QWidget* w) {
    OpeningState s;
    auto* pages = control<QTabWidget>(w, "PageControl1");
    s.page = pages->tabText(pages->currentIndex());
    auto* billing = control<QTabWidget>(w, "PageControl3");
    s.billingPage = billing->tabText(billing->currentIndex());
    s.schemePanelHidden = control<QWidget>(w, "Panel21")->isHidden();
    auto* categories = control<QComboBox>(w, "ComboBox3");
    s.categoryEntries = categories->count();
    // This is the selected entry, so it equals the first one only if the opening also put the
    // selection back.
    s.firstCategoryEntry = categories->currentText();
    s.goodsFiltered = !vexmorDMForm->ADODS_spxx.filter().isEmpty();
    s.goodsOpen = vexmorDMForm->ADODS_spxx.isOpen();
    auto* types = control<QComboBox>(w, "ComboBox2");
    for (int i = 0; i < types->count(); ++i) s.typeFilter << types->itemText(i);
    s.unitTypeRows = control<QTableView>(w, "DBGrid1")->model()->rowCount();
    s.technicianFilter = control<QComboBox>(w, "ComboBox4")->currentText();
    auto* members = control<QTabWidget>(w, "PageControl2");
    s.memberPage = members->tabText(members->currentIndex());
    return s;
}

class SettingsWindowOpeningTest : public settings_test::SettingsWindowTest {
  protected:
    // Queues the script before calling the opener, because the opener shows the window modally and
    // returns only after it has closed. The script takes the snapshot first and then presses the
    // close button; in the other order it would read closed lists.
    OpeningState openWith(void (*opener)(TxtszForm*)) {
        OpeningState state;
        modals.on("TxtszForm", [&](QWidget* w) {
            state = StateOf(w);
            control<QPushButton>(w, "BitBtn37")->click();  // "关闭"
        });
        opener(window.get());
        return state;
    }
};

TEST_F(SettingsWindowOpeningTest, EachOpenerShowsItsStartPageWithTheSubPagesReset) {
    struct Case {
        void (*opener)(TxtszForm*);
        QString page;
    };
    // Both openers run on the same window, so the second one also has to undo what the first left
    // behind.
    for (const Case& c : {Case{OpenSettingsFromConsole, QStringLiteral("基础项目设置")},
                          Case{OpenSettingsFromGoodsLauncher, QStringLiteral("商品项目设置")}}) {
        SCOPED_TRACE(c.page.toStdString());
        // A filter, a sub-page and the scheme panel left from the last opening.
        window->PrepareForOpening(kGoodsPage);
        // The filter is applied by calling the change handler directly, so the test does not
        // depend on which signal the combo sends when code moves its index.
        control<QComboBox>("ComboBox3")->setCurrentIndex(1);
        window->ComboBox3Change();
        control<QTabWidget>("PageControl3")->setCurrentIndex(1);
        control<QTabWidget>("PageControl2")->setCurrentIndex(1);
        window->Label50Click();
        window->close();

        const OpeningState s = openWith(c.opener);
        EXPECT_EQ(s.page, c.page);
        EXPECT_EQ(s.billingPage, QStringLiteral("钟点计费"));
        EXPECT_TRUE(s.schemePanelHidden);
        // The first entry stands for all items, which leaves three categories from the test
        // database.
        EXPECT_EQ(s.categoryEntries, 4);
        EXPECT_EQ(s.firstCategoryEntry, QStringLiteral("所有项目"));
        EXPECT_FALSE(s.goodsFiltered);
        EXPECT_TRUE(s.goodsOpen);
        // Without wristband or room types the type filter holds its first
        // entry only and the types list is empty.
        EXPECT_EQ(s.typeFilter, QStringList{QStringLiteral("所有包间")});
        EXPECT_EQ(s.unitTypeRows, 0);
        EXPECT_EQ(s.technicianFilter, QStringLiteral("所有技师"));
        EXPECT_EQ(s.memberPage, QStringLiteral("会员等级设置"));
        // The list of shown windows grows over both rounds, so its last entry belongs to this one.
        EXPECT_EQ(modals.shown().last(), QStringLiteral("TxtszForm"));
        // Closing by "关闭" closes the lists and switches their filters off.
        EXPECT_FALSE(dm().ADODS_spxx.isOpen());
        EXPECT_FALSE(dm().ADODS_zdjf.isOpen());
        EXPECT_FALSE(dm().ADODS_yhfa.isOpen());
    }
    // Neither opener may ask or refuse anything for the fixture's operator; the refusal has its
    // own test below.
    EXPECT_TRUE(prompts.empty());
}

TEST_F(SettingsWindowOpeningTest, ClosingByTheCloseBoxHasTheSameEffect) {
    window->PrepareForOpening(kGoodsPage);
    // Leaves a filter on the goods list, so that finding it empty after the close proves it was
    // switched off.
    control<QComboBox>("ComboBox3")->setCurrentIndex(2);
    window->ComboBox3Change();
    window->show();
    // The lists must be open first, or the checks after the close would hold without the close
    // doing anything.
    ASSERT_TRUE(dm().ADODS_spxx.isOpen());
    window->close();  // the title bar's close box
    EXPECT_FALSE(dm().ADODS_spxx.isOpen());
    EXPECT_TRUE(dm().ADODS_spxx.filter().isEmpty());
    EXPECT_FALSE(dm().ADODS_splb.isOpen());
    EXPECT_FALSE(dm().ADODS_fjlx.isOpen());
}

// The right is tested before anything else happens: no window is shown and the goods list is not
// opened. The two openers test different rights, as their two messages show.
TEST_F(SettingsWindowOpeningTest, ARefusedRightOpensNothing) {
    SetCurrentOperatorName(QStringLiteral("收银员"));
    OpenSettingsFromConsole(window.get());
    OpenSettingsFromGoodsLauncher(window.get());
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("对不起，您无权进行系统设置！"),
                                            QStringLiteral("对不起，您无权进行商品设置操作！")}));
    EXPECT_EQ(prompts.last().kind, PromptKind::Error);
    EXPECT_TRUE(modals.shown().isEmpty());
    EXPECT_FALSE(dm().ADODS_spxx.isOpen());
}

TEST_F(SettingsWindowOpeningTest, TheWindowFitsA1024By768ScreenAndShowsItsCaptions) {
    window->PrepareForOpening(QStringLiteral("消费、计费设置"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("系统设置"));
    EXPECT_LE(window->width(), 1024);
    // The height leaves 28 of the 768 pixels for the window frame, which height() does not count.
    EXPECT_LE(window->height(), 740);
    auto* pages = control<QTabWidget>("PageControl1");
    QStringList captions;
    for (int i = 0; i < pages->count(); ++i) captions << pages->tabText(i);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("基础项目设置"), QStringLiteral("商品项目设置"),
                                     QStringLiteral("技师设置"), QStringLiteral("会员设置"),
                                     QStringLiteral("消费、计费设置")}));
    // Every control of the shown page lies inside the window.
    window->show();
    const QRect inside = window->rect();
    for (QWidget* child : control<QWidget>("TabSheet5")->findChildren<QWidget*>()) {
        // A control hidden inside the page, for example on the billing sub-page not in front, has
        // no position worth checking.
        if (!child->isVisibleTo(window.get())) continue;
        // A child's position is relative to its parent, so it is mapped to the window before the
        // two rectangles are compared.
        const QRect r(child->mapTo(window.get(), QPoint(0, 0)), child->size());
        EXPECT_TRUE(inside.contains(r)) << child->objectName().toStdString();
    }
    // The screenshot of the window, for a look at its layout and text.
    const QString folder = qEnvironmentVariable("CLUB_SCREENSHOT_DIR");
    // This part runs only when the variable names a folder. The rows it inserts therefore exist in
    // no ordinary run, and the checks above must not rely on them.
    if (!folder.isEmpty()) {
        // File numbers start at 1, so the page at index 0 is saved as settings-1.png.
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            window->grab().save(
                QDir(folder).filePath(QStringLiteral("settings-%1.png").arg(i + 1)));
        }
        // Index 4 is the billing page again, whose sub-page and scheme panel are pictured next.
        pages->setCurrentIndex(4);
        window->grab().save(QDir(folder).filePath(QStringLiteral("settings.png")));
        control<QTabWidget>("PageControl3")->setCurrentIndex(1);
        window->grab().save(QDir(folder).filePath(QStringLiteral("settings-allday.png")));
        window->Label50Click();
        window->grab().save(QDir(folder).filePath(QStringLiteral("settings-schemes.png")));
        // Prepares the editors without running them as modal windows, which would wait for a user.
        window->JflxForm->PrepareAdd();
        window->YhfaForm->PrepareAdd();
        window->SplbForm->PrepareAdd();
        window->SpszForm->PrepareAdd();
        // The package and commission editors as they look over a real item.
        execute("insert into [技师类型] ([类型编号],[技师类型]) values ('01','初级技师')");
        execute(
            "insert into [商品信息] ([项目编码],[项目类别],[项目名称],[预设单价]) values "
            "('201','服务类','足疗按摩',88)");
        execute(
            "insert into [提成设置] ([项目类别],[项目编码],[技师类型],[轮单提成],[点单提成],"
            "[提成类别]) values ('服务类','201','初级技师',10,15,1)");
        execute(
            "insert into [套票商品] ([套票编号],[项目编号],[项目名称],[单价]) values "
            "('201','001','门票',20)");
        // Prepared a second time after the inserts, so that the lists are opened again with the
        // new rows in them. The grid row picked next is the item that the package and commission
        // editors take.
        window->PrepareForOpening(kGoodsPage);
        settings_test::PickRow(window.get(), "DBGrid4", 3);
        window->TpszForm->PrepareEdit();
        EXPECT_TRUE(window->TcszForm->PrepareForCurrentItem());
        // The list type is written out because the pointers are of different window classes and no
        // common type could be deduced from them.
        for (QDialog* dialog : std::initializer_list<QDialog*>{
                 window->JflxForm, window->YhfaForm, window->SplbForm, window->SpszForm,
                 window->TpszForm, window->TcszForm}) {
            // show() returns at once, unlike exec(), so the loop can take the picture and go on.
            // The file is named after the window's class.
            dialog->show();
            dialog->grab().save(QDir(folder).filePath(
                QString::fromLatin1(dialog->metaObject()->className()) + QStringLiteral(".png")));
            dialog->hide();
        }
    }
    window->hide();
}

}  // namespace
