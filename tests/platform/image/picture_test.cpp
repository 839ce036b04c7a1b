/*
 * Checks picture decoding, from files and from bytes in memory, against images the tests make
 * themselves. WriteJpeg compresses pixels computed by a callback, the fixture saves bytes under a
 * chosen name in a temporary folder, and LoadPicture or DecodeJpeg reads them back. JPEG is lossy,
 * so its colours are compared through Near, while the PNG test compares exactly. A failed load has
 * to give a null image and an error text.
 */
#include "platform/image/picture.h"

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

// Writes a JPEG with libjpeg's own compressor: width x height pixels, each
// given as `components` samples by `sample(x, y, component)`.
QByteArray WriteJpeg(int width, int height, int components, J_COLOR_SPACE space,
                     const std::function<int(int, int, int)>& sample, bool adobeMarker = false) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    // Must be set before jpeg_create_compress, which already reports its own errors through this
    // handler.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates this buffer and replaces it with a larger one as the data grows, so the
    // pointer and size are final only after jpeg_finish_compress.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = space;
    // Chooses its defaults from in_color_space, so that field has to be filled in first. It also
    // overwrites the quality and marker settings, which therefore follow it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    // The defaults turn this marker on for CMYK, so it is set either way here; otherwise the plain
    // CMYK picture would carry it too.
    info.write_Adobe_marker = adobeMarker ? TRUE : FALSE;
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> line(width * components);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < components; ++c) line[x * components + c] = sample(x, y, c);
        }
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    QByteArray data(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    jpeg_destroy_compress(&info);
    // jpeg_destroy_compress leaves the memory destination's buffer to the caller. The QByteArray
    // holds its own copy by now.
    std::free(buffer);
    return data;
}

// Left half red, right half blue.
int Halves(int x, int, int c) {
    // The split is at a fixed column: a 32-pixel picture is halved, but a 64-pixel one is red in
    // its first 16 columns only.
    const bool left = x < 16;
    return c == 0 ? (left ? 230 : 20) : c == 1 ? 20 : (left ? 20 : 230);
}

// Leaves room for compression loss of up to 23 per channel. Red and blue from Halves lie 210
// apart, so they can't be taken for each other.
bool Near(QRgb p, int r, int g, int b) {
    return qAbs(qRed(p) - r) < 24 && qAbs(qGreen(p) - g) < 24 && qAbs(qBlue(p) - b) < 24;
}

class PictureTest : public ::testing::Test {
  protected:
    QString write(const QString& name, const QByteArray& data) {
        const QString path = dir.filePath(name);
        QFile f(path);
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(PictureTest, DecodesRgbJpegKnownByItsSignatureWhateverItsName) {
    const QByteArray jpeg = WriteJpeg(32, 8, 3, JCS_RGB, Halves);
    for (const QString& name :
         {QStringLiteral("photo.jpg"), QStringLiteral("photo.bmp"), QStringLiteral("photo")}) {
        SCOPED_TRACE(name.toStdString());
        QString error = QStringLiteral("untouched");
        const QImage image = LoadPicture(write(name, jpeg), &error);
        ASSERT_FALSE(image.isNull()) << error.toStdString();
        EXPECT_EQ(image.size(), QSize(32, 8));
        // Columns 4 and 28 lie well away from the edge at 16, where compression may blend the two
        // colours.
        EXPECT_TRUE(Near(image.pixel(4, 4), 230, 20, 20));
        EXPECT_TRUE(Near(image.pixel(28, 4), 20, 20, 230));
    }
}

TEST_F(PictureTest, DecodesGrayscaleAndCmyk) {
    const QImage gray = DecodeJpeg(
        WriteJpeg(16, 4, 1, JCS_GRAYSCALE, [](int x, int, int) { return x < 8 ? 40 : 210; }));
    ASSERT_FALSE(gray.isNull());
    EXPECT_TRUE(Near(gray.pixel(2, 2), 40, 40, 40));
    EXPECT_TRUE(Near(gray.pixel(13, 2), 210, 210, 210));

    // Ink amounts: full cyan on the left, full magenta on the right, no black.
    auto ink = [](int x, int, int c) {
        if (c == 3) return 0;
        if (x < 8) return c == 0 ? 255 : 0;
        return c == 1 ? 255 : 0;
    };
    const QImage plain = DecodeJpeg(WriteJpeg(16, 4, 4, JCS_CMYK, ink));
    ASSERT_FALSE(plain.isNull());
    // Full cyan ink takes away all red and leaves green and blue: 255 - 255 = 0, then 255 and 255.
    EXPECT_TRUE(Near(plain.pixel(2, 2), 0, 255, 255));
    EXPECT_TRUE(Near(plain.pixel(13, 2), 255, 0, 255));

    // Adobe's files store each sample as 255 - ink.
    auto inverted = [&ink](int x, int y, int c) { return 255 - ink(x, y, c); };
    // Full cyan is now stored as sample 0 and absent ink as 255. With the marker present the
    // decoder has to undo this, so the same colours as above come out.
    const QImage adobe = DecodeJpeg(WriteJpeg(16, 4, 4, JCS_CMYK, inverted, true));
    ASSERT_FALSE(adobe.isNull());
    EXPECT_TRUE(Near(adobe.pixel(2, 2), 0, 255, 255));
    EXPECT_TRUE(Near(adobe.pixel(13, 2), 255, 0, 255));
}

TEST_F(PictureTest, BrokenOrMissingFilesGiveANullImageAndSayWhy) {
    const QByteArray jpeg = WriteJpeg(64, 64, 3, JCS_RGB, Halves);
    struct Case {
        QString path;
        QString errorNames;
    };
    // For the truncated file, note that libjpeg's stock data sources merely warn when data ends
    // early and fill in the rest; half a picture must still count as a failure here.
    const Case cases[] = {
        {write(QStringLiteral("truncated.jpg"), jpeg.left(jpeg.size() / 2)),
         QStringLiteral("truncated.jpg")},
        {write(QStringLiteral("header-only.jpg"), jpeg.left(4)), QStringLiteral("header-only.jpg")},
        {write(QStringLiteral("garbage.jpg"),
               QByteArray("\xFF\xD8\xFF\xE0 this is no picture at all", 33)),
         QStringLiteral("garbage.jpg")},
        {write(QStringLiteral("empty.png"), QByteArray()), QStringLiteral("empty.png")},
        {write(QStringLiteral("text.png"), QByteArray("hello")), QStringLiteral("text.png")},
        {dir.filePath(QStringLiteral("missing.jpg")), QStringLiteral("missing.jpg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QString error;
        EXPECT_TRUE(LoadPicture(c.path, &error).isNull());
        EXPECT_TRUE(error.contains(c.errorNames)) << error.toStdString();
    }
    // With an empty path there is no file name to look for in the message, so it is enough that
    // there is one.
    QString error;
    EXPECT_TRUE(LoadPicture(QString(), &error).isNull());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(
        LoadPicture(dir.filePath(QStringLiteral("missing.jpg"))).isNull());  // no error wanted
}

TEST_F(PictureTest, OtherFormatsGoThroughQt) {
    QImage source(10, 6, QImage::Format_RGB32);
    source.fill(QColor(10, 200, 30));
    const QString path = dir.filePath(QStringLiteral("member.png"));
    ASSERT_TRUE(source.save(path, "PNG"));
    QString error;
    const QImage image = LoadPicture(path, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    // PNG is lossless, so the colour has to come back exactly.
    EXPECT_EQ(image.pixelColor(3, 3), QColor(10, 200, 30));
}

}  // namespace
