#pragma once
#include <QString>

class TxtszForm;

// The start pages of the two openers.
inline const QString kBasePage = QStringLiteral("基础项目设置");
inline const QString kGoodsPage = QStringLiteral("商品项目设置");

// The one preparation every opener of the settings window runs: reads every
// list and single-row setting afresh into the pages, shows the page captioned
// `startPage`, the member page "会员等级设置" and the billing page "钟点计费",
// hides the discount-scheme panel, and shows the window modally.
void PrepareSettingsWindow(TxtszForm* window, const QString& startPage);

// The console's toolbar button "系统设置" (command "ToolButton7Click"): the
// right "系统设置", then the window on "基础项目设置".
void OpenSettingsFromConsole(TxtszForm* window);

// The goods launcher's button "商品设置" (TspglForm::SpeedButton1Click): the
// right "商品设置", then the window on "商品项目设置".
void OpenSettingsFromGoodsLauncher(TxtszForm* window);

// The right a money or stock write outside "商品项目设置" checks first. The
// goods launcher opens the whole window under "商品设置", which gives the
// goods page only; the other pages belong to "系统设置", the console's right
// for the window (already passed when the console opened it). False after the
// refusal.
bool CheckSystemSettingsRight();
