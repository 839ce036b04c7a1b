/*
 * Puts up a frameless, always-on-top message around long work: call ShowProgress before it and
 * CloseProgress after it, which only hides the window, so one instance can be shown again.
 */
#include "settings/progress_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "ui_progress_window.h"

TysgcForm::TysgcForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ui(new Ui::TysgcForm) {
    ui->setupUi(this);
    setFixedSize(size());
}

TysgcForm::~TysgcForm() { delete ui; }

void TysgcForm::ShowProgress(const QString& caption, const QString& text) {
    setWindowTitle(caption);
    ui->Panel1->setText(text);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // With an available area of 1920 x 1040 at the origin and a 400 x 100 window, (959,519)
        // minus (199,49) moves it to (760,470).
        move(area.center() - rect().center());
    }
    show();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TysgcForm::CloseProgress() { hide(); }

QString TysgcForm::PanelText() const { return ui->Panel1->text(); }
