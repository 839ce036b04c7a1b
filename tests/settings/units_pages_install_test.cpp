// The pages "基础项目设置", "技师设置" and "会员设置" inside the settings window.
#include <QTabWidget>

#include "units_pages_fixture.h"

namespace {

class PagesInstallTest : public units_test::PagesTest {};

TEST_F(PagesInstallTest, EachPageSitsInItsTabOnceAndClosesItsListsWithTheWindow) {
    auto* tabs = control<QTabWidget>("PageControl1");
    EXPECT_EQ(units->parentWidget(), tabs->widget(0));
    EXPECT_EQ(technicians->parentWidget(), tabs->widget(2));
    EXPECT_EQ(members->parentWidget(), tabs->widget(3));
    EXPECT_EQ(InstallUnitSettingsPage(window.get()), units);
    EXPECT_EQ(FindMemberSettingsPage(window.get()), members);

    units->Prepare();
    technicians->Prepare();
    members->Prepare();
    control<QTableView>("DBGrid7");  // the technicians' list is there
    dm().ADODS_js.setFilter(ListFilter::equals(QStringLiteral("技师类型"), QStringLiteral("x")));
    EXPECT_TRUE(dm().ADODS_fjlx.isOpen());
    window->reject();
    for (Query* list : {&dm().ADODS_fjlx, &dm().ADODS_spfj, &dm().ADODS_bc, &dm().ADODS_jslx,
                        &dm().ADODS_js, &dm().ADODS_hydj, &dm().ADODS_jcklx}) {
        EXPECT_FALSE(list->isOpen());
    }
    EXPECT_TRUE(dm().ADODS_js.filter().isEmpty());
    EXPECT_EQ(control<QTableView>("DBGrid1")->model()->rowCount(), 0);
}

}  // namespace
