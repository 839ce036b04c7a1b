#pragma once
#include <QString>
#include <QWidget>

namespace Ui {
class TsplashForm;
}

// The splash window "蔚川餐饮": a borderless 500 x 228 picture centred on the
// screen while the program starts; the first successful login closes it.
// Created directly by the start-up, not as one of the application's windows;
// it deletes itself when closed.
class TsplashForm : public QWidget {
    Q_OBJECT
  public:
    // The picture is decoded from `picturePath` (a JPEG through libjpeg); a
    // picture that cannot be read leaves the window plain.
    explicit TsplashForm(const QString& picturePath, QWidget* parent = nullptr);
    ~TsplashForm() override;

    // Shows the window centred on the screen and paints it at once.
    void ShowAndPaint();

    // Why the picture could not be shown; empty when it was.
    QString PictureError;

  private:
    Ui::TsplashForm* ui;
};

// The splash picture compiled into the program.
inline const QString kSplashPicturePath = QStringLiteral(":/app/splash.jpg");
