#pragma once
#include <QIcon>
#include <QPixmap>
#include <QString>

// The console's pictures, drawn by the program itself: one flat style of
// rounded shapes, a white glyph and one accent colour per meaning.

// The four board icons (54 x 54), by icon index: 0 free (green), 1 occupied
// (orange), 2 reserved (blue), 3 disabled (grey). Any other index gives a null
// icon.
inline constexpr int kBoardIconSize = 54;
QIcon BoardStateIcon(int index);
QPixmap BoardStatePixmap(int index);

// The 466 x 33 banner over the board: its left half reads "手牌" and its right
// half "房间"; the wristband banner highlights the left half, the room banner
// the right one.
inline constexpr int kBannerWidth = 466;
inline constexpr int kBannerHeight = 33;
QPixmap WristbandBanner();
QPixmap RoomBanner();

// A tool-bar icon (60 x 40) for a tool-bar button by its object name
// ("ToolButton1" ... "ToolButton12"); a blank icon for any other name.
inline constexpr int kToolIconWidth = 60;
inline constexpr int kToolIconHeight = 40;
QIcon ConsoleToolIcon(const QString& buttonName);

// The animated picture at the bottom of the left panel: frame `frame` of
// kAnimationFrames (a steaming cup of tea), `width` x `height` pixels.
inline constexpr int kAnimationFrames = 16;
QPixmap ConsoleAnimationFrame(int frame, int width, int height);
