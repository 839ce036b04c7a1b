#pragma once
#include <QString>

class QApplication;
class QWidget;

// The program's look in place of the original skin: the Fusion style, the
// Noto Sans CJK SC font and one application style sheet for menus, tool bars,
// buttons, edits, combos, check boxes, tabs, group boxes, scroll bars,
// progress bars, the status bar and the grids' titles.
void ApplySkin(QApplication& app);

// The style sheet ApplySkin installs.
QString SkinStyleSheet();

// The dynamic property that leaves a control unskinned (the original's tag
// 99): such a control keeps the plain look and whatever colours its window
// gives it. In Qt Designer add a bool property "unskinned" set to true.
inline constexpr const char* kUnskinnedProperty = "unskinned";
// Marks or unmarks a control at run time and repolishes it.
void SetUnskinned(QWidget* widget, bool unskinned = true);
