// The page "技师设置" (TabSheet3): technician switches, shifts, technician
// types and technicians. Its controls and handlers are the page widget
// TechnicianSettingsPage, placed into the empty tab when the window is built.
#include "settings/settings_pages_install.h"
#include "settings/settings_window.h"
#include "settings/technician_settings_page.h"

void TxtszForm::ConnectTechniciansPage() { InstallTechnicianSettingsPage(this); }

void TxtszForm::PrepareTechniciansPage() {
    if (TechnicianSettingsPage* page = FindTechnicianSettingsPage(this)) page->Prepare();
}
