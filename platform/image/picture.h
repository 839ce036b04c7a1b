#pragma once
#include <QImage>
#include <QString>

// Loads a picture file (the splash picture, member photos). A JPEG file,
// known by its first bytes FF D8 FF whatever its name, is decoded with
// libjpeg (RGB, grayscale and CMYK); every other format goes through Qt's
// image readers. A missing, unreadable or broken file gives a null image and,
// when `error` is given, a text that says what went wrong; it never crashes.
QImage LoadPicture(const QString& path, QString* error = nullptr);

// Decodes JPEG data with libjpeg; null image and `error` on failure.
QImage DecodeJpeg(const QByteArray& data, QString* error = nullptr);

// Whether data starts with the JPEG signature FF D8 FF.
bool LooksLikeJpeg(const QByteArray& data);
