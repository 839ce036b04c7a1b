#pragma once

class MemberSettingsPage;
class QWidget;
class TechnicianSettingsPage;
class UnitSettingsPage;

// Places the page widgets into the empty pages of the settings window
// TxtszForm: "基础项目设置" (TabSheet1), "技师设置" (TabSheet3) and "会员设置"
// (TabSheet4). Each page is created once, into its tab's layout, and closes
// its lists again whenever the window finishes. Returns the page (nullptr
// when the window has no such tab).
UnitSettingsPage* InstallUnitSettingsPage(QWidget* settingsWindow);
TechnicianSettingsPage* InstallTechnicianSettingsPage(QWidget* settingsWindow);
MemberSettingsPage* InstallMemberSettingsPage(QWidget* settingsWindow);

// The page placed into the window (nullptr before it was installed).
UnitSettingsPage* FindUnitSettingsPage(QWidget* settingsWindow);
TechnicianSettingsPage* FindTechnicianSettingsPage(QWidget* settingsWindow);
MemberSettingsPage* FindMemberSettingsPage(QWidget* settingsWindow);
