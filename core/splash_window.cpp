/*
 * Shows the start-up picture in a fixed, frameless window. The constructor loads the picture and
 * ShowAndPaint puts it on the screen before the event loop runs.
 */
#include "core/splash_window.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QScreen>

#include "platform/image/picture.h"
#include "ui_splash_window.h"

TsplashForm::TsplashForm(const QString& picturePath, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), ui(new Ui::TsplashForm) {
    ui->setupUi(this);
    // Closing deletes the object, so it must be created with new and its pointer not used after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    // The splash never keeps the program alive, nor ends it when it closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(500, 228);
    const QImage picture = LoadPicture(picturePath, &PictureError);
    if (!picture.isNull()) ui->Image1->setPixmap(QPixmap::fromImage(picture));
}

TsplashForm::~TsplashForm() { delete ui; }

void TsplashForm::ShowAndPaint() {
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // On a 1920 x 1040 area at the origin this gives (959,519) - (249,113) = (710,406).
        move(area.center() - rect().center());
    }
    show();
    // Paints now, because start-up work may keep the event loop waiting.
    repaint();
    QCoreApplication::processEvents();
}
