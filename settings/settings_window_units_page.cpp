// The page "基础项目设置" (TabSheet1): wristband and room types, wristbands and
// rooms. Its controls and handlers are the page widget UnitSettingsPage,
// placed into the empty tab when the window is built.
#include "settings/settings_pages_install.h"
#include "settings/settings_window.h"
#include "settings/unit_settings_page.h"

void TxtszForm::ConnectUnitsPage() { InstallUnitSettingsPage(this); }

void TxtszForm::PrepareUnitsPage() {
    if (UnitSettingsPage* page = FindUnitSettingsPage(this)) page->Prepare();
}
