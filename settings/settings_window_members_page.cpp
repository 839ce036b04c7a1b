// The page "会员设置" (TabSheet4): member settings, member levels and
// count-card types. Its controls and handlers are the page widget
// MemberSettingsPage, placed into the empty tab when the window is built.
#include "settings/member_settings_page.h"
#include "settings/settings_pages_install.h"
#include "settings/settings_window.h"

void TxtszForm::ConnectMembersPage() { InstallMemberSettingsPage(this); }

void TxtszForm::PrepareMembersPage() {
    if (MemberSettingsPage* page = FindMemberSettingsPage(this)) page->Prepare();
}
