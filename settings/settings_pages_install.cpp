/*
 * Puts page widgets into named tabs of the settings window and finds them again by type. The three
 * Install functions differ only in page class and tab name and share one template; the Find
 * functions never create anything.
 */
#include "settings/settings_pages_install.h"

#include <QDialog>
#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

#include "settings/member_settings_page.h"
#include "settings/technician_settings_page.h"
#include "settings/unit_settings_page.h"

namespace {

template <class Page>
Page* Install(QWidget* settingsWindow, const char* tabName) {
    // Makes repeated calls harmless: the same page comes back, with no second widget and no second
    // connection.
    if (Page* existing = settingsWindow->findChild<Page*>()) return existing;
    auto* tab = settingsWindow->findChild<QWidget*>(QString::fromLatin1(tabName));
    if (!tab) return nullptr;
    QLayout* layout = tab->layout();
    // A layout the tab already has keeps its margins; only one made here is set to zero.
    if (!layout) {
        layout = new QVBoxLayout(tab);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    auto* page = new Page(tab);
    layout->addWidget(page);
    // A host that is not a QDialog has no finished signal, so its page is placed without the
    // automatic CloseLists.
    if (auto* dialog = qobject_cast<QDialog*>(settingsWindow)) {
        QObject::connect(dialog, &QDialog::finished, page, &Page::CloseLists);
    }
    return page;
}

}  // namespace

UnitSettingsPage* InstallUnitSettingsPage(QWidget* settingsWindow) {
    return Install<UnitSettingsPage>(settingsWindow, "TabSheet1");
}

TechnicianSettingsPage* InstallTechnicianSettingsPage(QWidget* settingsWindow) {
    return Install<TechnicianSettingsPage>(settingsWindow, "TabSheet3");
}

MemberSettingsPage* InstallMemberSettingsPage(QWidget* settingsWindow) {
    return Install<MemberSettingsPage>(settingsWindow, "TabSheet4");
}

UnitSettingsPage* FindUnitSettingsPage(QWidget* settingsWindow) {
    return settingsWindow->findChild<UnitSettingsPage*>();
}

TechnicianSettingsPage* FindTechnicianSettingsPage(QWidget* settingsWindow) {
    return settingsWindow->findChild<TechnicianSettingsPage*>();
}

MemberSettingsPage* FindMemberSettingsPage(QWidget* settingsWindow) {
    return settingsWindow->findChild<MemberSettingsPage*>();
}
