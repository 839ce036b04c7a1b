// The pages "基础项目设置", "技师设置" and "会员设置" inside the settings window.
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

#include "units_pages_fixture.h"

namespace {

// Checks the three pages as guests of the settings window: first their place in the tabs and the
// closing of their lists, then their geometry. Both tests prepare the pages first, because the
// lists are open and have columns only after that.
class PagesInstallTest : public units_test::PagesTest {};

TEST_F(PagesInstallTest, EachPageSitsInItsTabOnceAndClosesItsListsWithTheWindow) {
    auto* tabs = control<QTabWidget>("PageControl1");
    EXPECT_EQ(units->parentWidget(), tabs->widget(0));
    EXPECT_EQ(technicians->parentWidget(), tabs->widget(2));
    EXPECT_EQ(members->parentWidget(), tabs->widget(3));
    // A second install returns the page already there, so the window does not get two of them.
    EXPECT_EQ(InstallUnitSettingsPage(window.get()), units);
    EXPECT_EQ(FindMemberSettingsPage(window.get()), members);

    units->Prepare();
    technicians->Prepare();
    members->Prepare();
    control<QTableView>("DBGrid7");  // the technicians' list is there
    // Sets a filter so that closing the window has one to clear.
    dm().ADODS_js.setFilter(ListFilter::equals(QStringLiteral("技师类型"), QStringLiteral("x")));
    EXPECT_TRUE(dm().ADODS_fjlx.isOpen());
    window->reject();
    for (Query* list : {&dm().ADODS_fjlx, &dm().ADODS_spfj, &dm().ADODS_bc, &dm().ADODS_jslx,
                        &dm().ADODS_js, &dm().ADODS_hydj, &dm().ADODS_jcklx}) {
        EXPECT_FALSE(list->isOpen());
    }
    EXPECT_TRUE(dm().ADODS_js.filter().isEmpty());
    // The grid shows no rows once its query is closed.
    EXPECT_EQ(control<QTableView>("DBGrid1")->model()->rowCount(), 0);
}

// Every button of a hosted page stays clear of its lists, and every list is
// wide enough for the columns it shows, in the window's fixed size.
TEST_F(PagesInstallTest, NoButtonCoversAListOfItsPage) {
    units->Prepare();
    technicians->Prepare();
    members->Prepare();
    window->show();
    auto* tabs = control<QTabWidget>("PageControl1");
    for (QWidget* page : {static_cast<QWidget*>(units), static_cast<QWidget*>(technicians),
                          static_cast<QWidget*>(members)}) {
        // Brings the page's tab to the front and lets Qt handle pending events, so that the sizes
        // read below are those of a shown page.
        tabs->setCurrentWidget(page->parentWidget());
        QApplication::processEvents();
        const QList<QTableView*> grids = page->findChildren<QTableView*>();
        for (QPushButton* button : page->findChildren<QPushButton*>()) {
            // Maps buttons and grids to the page's coordinates, since two rectangles can be
            // compared only in the same system and the widgets may have different parents.
            const QRect b(button->mapTo(page, QPoint(0, 0)), button->size());
            for (QTableView* grid : grids) {
                // Skips grids hidden within the page, as they cannot be covered.
                if (!grid->isVisibleTo(page)) continue;
                const QRect g(grid->mapTo(page, QPoint(0, 0)), grid->size());
                EXPECT_FALSE(b.intersects(g)) << button->objectName().toStdString() << " covers "
                                              << grid->objectName().toStdString();
            }
        }
        for (QTableView* grid : grids) {
            if (!grid->isVisibleTo(page) || !grid->model()) continue;
            int shown = 0;
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                if (!grid->isColumnHidden(c)) shown += grid->columnWidth(c);
            }
            // Compares with the viewport and not with the grid, because frame, row header and
            // scroll bar take width from the columns.
            EXPECT_LE(shown, grid->viewport()->width()) << grid->objectName().toStdString();
        }
    }
    window->hide();
}

}  // namespace
