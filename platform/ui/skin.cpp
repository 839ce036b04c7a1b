/*
 * Gives the application one look from a base style, a font and a style sheet, and lets single
 * controls opt out of the sheet. ApplySkin sets all three on the QApplication, so they reach its
 * windows without a call for each one. SetUnskinned works through a dynamic property that the last
 * rules of the sheet select on, so the property's name and the name in those selectors have to
 * stay the same.
 */
#include "platform/ui/skin.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

// The order of the rules matters. Qt gives a pseudo-state and an attribute the same weight, and
// among equal rules the later one wins. A button held down under the mouse matches both hover and
// pressed and takes the pressed background because that rule follows. In the same way the
// unskinned rules beat the hover and focus rules only by standing after them, which is why they
// bring hover and pressed rules of their own. Zero-sized add-line and sub-line parts remove the
// scroll bars' arrow buttons.
QString SkinStyleSheet() {
    // Greens with a warm orange focus line, matching the grids' colours. The
    // rules for controls marked unskinned come last and, being more specific
    // than the type rules, take their decoration away again; a control's own
    // style sheet always wins over this one.
    return QStringLiteral(R"(
QMainWindow, QDialog { background: #f3f7f1; }
QMenuBar { background: #e4eee0; border-bottom: 1px solid #b9cdb2; }
QMenuBar::item { padding: 3px 10px; background: transparent; }
QMenuBar::item:selected { background: #c9e3c1; }
QMenu { background: #ffffff; border: 1px solid #9fbf96; }
QMenu::item { padding: 4px 24px 4px 24px; }
QMenu::item:selected { background: #c9e3c1; color: #1d3a16; }
QMenu::separator { height: 1px; background: #cfdcc9; margin: 3px 6px; }
QToolBar { background: #e4eee0; border: none; border-bottom: 1px solid #b9cdb2; spacing: 2px; }
QStatusBar { background: #e4eee0; border-top: 1px solid #b9cdb2; }
QStatusBar::item { border: none; }

QPushButton {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfdfa, stop:1 #dcebd6);
    border: 1px solid #8fb285; border-radius: 3px; padding: 4px 6px; min-height: 18px;
}
QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #cde6c4); }
QPushButton:pressed { background: #bedcb3; }
QPushButton:default, QPushButton:focus { border: 1px solid #ff9632; }
QPushButton:disabled { color: #9aa597; background: #eef2ec; border-color: #c6d1c2; }
QToolButton { background: transparent; border: 1px solid transparent; border-radius: 3px; padding: 3px; }
QToolButton:hover { background: #d6ead0; border-color: #9fbf96; }
QToolButton:pressed, QToolButton:checked { background: #bedcb3; border-color: #8fb285; }
QDialog QToolButton { border-color: #b9cdb2; }

QLineEdit, QPlainTextEdit, QTextEdit, QComboBox {
    background: #ffffff; border: 1px solid #9fbf96; border-radius: 2px; padding: 2px 3px;
    selection-background-color: #a8d89a; selection-color: #102a0a;
}
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus {
    border: 1px solid #ff9632;
}
QLineEdit:disabled, QComboBox:disabled { background: #eef2ec; color: #8a9487; }
QLineEdit:read-only { background: #f4f8f2; }
QComboBox QAbstractItemView { selection-background-color: #c9e3c1; selection-color: #1d3a16; }

QCheckBox, QRadioButton { spacing: 5px; }
QGroupBox { border: 1px solid #b9cdb2; border-radius: 4px; margin-top: 10px; padding-top: 6px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; color: #2f5a25; }

QTabWidget::pane { border: 1px solid #b9cdb2; background: #f8fbf7; }
QTabBar::tab {
    background: #e4eee0; border: 1px solid #b9cdb2; border-bottom: none;
    padding: 4px 12px; margin-right: 1px;
}
QTabBar::tab:selected { background: #f8fbf7; color: #1d3a16; }
QTabBar::tab:!selected:hover { background: #d6ead0; }

QHeaderView::section {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f9f2, stop:1 #dcebd6);
    border: none; border-right: 1px solid #b9cdb2; border-bottom: 1px solid #b9cdb2; padding: 3px 1px;
}
QTableView { background: #ffffff; border: 1px solid #9fbf96; }

QScrollBar:vertical { background: #eef4ec; width: 14px; margin: 0; }
QScrollBar:horizontal { background: #eef4ec; height: 14px; margin: 0; }
QScrollBar::handle { background: #bcd8b3; border-radius: 4px; min-height: 20px; min-width: 20px; }
QScrollBar::handle:hover { background: #a5cc98; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }

QProgressBar { border: 1px solid #9fbf96; border-radius: 3px; background: #ffffff; text-align: center; }
QProgressBar::chunk { background: #7cc36b; }

QPushButton[unskinned="true"], QToolButton[unskinned="true"] {
    background: transparent; border: 1px solid transparent; border-radius: 0; padding: 2px 6px;
}
QPushButton[unskinned="true"]:hover, QToolButton[unskinned="true"]:hover { border: 1px solid palette(mid); }
QPushButton[unskinned="true"]:pressed, QToolButton[unskinned="true"]:pressed { background: palette(midlight); }
QLineEdit[unskinned="true"], QPlainTextEdit[unskinned="true"], QTextEdit[unskinned="true"],
QComboBox[unskinned="true"] {
    background: palette(base); border: 1px solid palette(mid); border-radius: 0;
}
)");
}

void ApplySkin(QApplication& app) {
    // create returns null when Qt has no style of that name; the current style then stays and the
    // font and sheet still apply. The application takes ownership of the style.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(9);
    // The hint steers Qt to another sans serif face where the named family is not installed.
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
    app.setStyleSheet(SkinStyleSheet());
}

// Qt matches property selectors when a widget is polished, so changing the property alone would
// leave the old look. Unpolishing and polishing again makes the style match its rules against the
// new value, and update() schedules the repaint.
void SetUnskinned(QWidget* widget, bool unskinned) {
    // The bool is compared as text, so false matches no unskinned rule, just like a property that
    // was never set.
    widget->setProperty(kUnskinnedProperty, unskinned);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}
