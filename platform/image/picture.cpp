#include "platform/image/picture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <csetjmp>
#include <cstdio>

// jpeglib.h needs size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return;
// it jumps back to the decoder with the library's message instead of ending
// the program as the library's default handler would.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JumpOnError(j_common_ptr info) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// A file that ends early decodes with its missing part filled grey and only a
// warning; that is a broken file here. Other warnings (a corrupt but
// decodable stretch) and trace messages are not worth stopping for.
void StopAtEarlyEnd(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) JumpOnError(info);
}

void SetError(QString* error, const QString& text) {
    if (error) *error = text;
}

// The part of the decoding that may jump: it touches no object with a
// destructor, so the jump leaves nothing half-destroyed. Returns false after a
// libjpeg error, with the message in `manager`.
bool DecodeInto(jpeg_decompress_struct* info, JpegErrorManager* manager, const QByteArray& data,
                QImage* image) {
    if (setjmp(manager->jump)) return false;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(info, TRUE);

    const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    if (cmyk) {
        info->out_color_space = JCS_CMYK;
    } else if (info->jpeg_color_space == JCS_GRAYSCALE) {
        info->out_color_space = JCS_GRAYSCALE;
    } else {
        info->out_color_space = JCS_RGB;
    }
    jpeg_start_decompress(info);

    const int width = static_cast<int>(info->output_width);
    const int height = static_cast<int>(info->output_height);
    const int components = info->output_components;
    // The image belongs to the caller, outside the stretch a jump can skip.
    *image =
        QImage(width, height, components == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (image->isNull()) {
        std::snprintf(manager->message, sizeof manager->message, "picture too large (%d x %d)",
                      width, height);
        return false;
    }
    const bool adobeInverted = cmyk && info->saw_Adobe_marker;
    while (info->output_scanline < info->output_height) {
        const int y = static_cast<int>(info->output_scanline);
        uchar* line = image->scanLine(y);
        if (components == 1) {
            JSAMPROW row = line;
            jpeg_read_scanlines(info, &row, 1);
            continue;
        }
        // RGB and CMYK samples are read into the end of the 32-bit line and
        // spread out in place, front to back, so no buffer is needed.
        const int bytesIn = width * components;
        uchar* samples = line + width * 4 - bytesIn;
        JSAMPROW row = samples;
        jpeg_read_scanlines(info, &row, 1);
        auto* out = reinterpret_cast<QRgb*>(line);
        for (int x = 0; x < width; ++x) {
            const uchar* s = samples + x * components;
            if (components == 3) {
                out[x] = qRgb(s[0], s[1], s[2]);
            } else {
                int c = s[0], m = s[1], ye = s[2], k = s[3];
                if (!adobeInverted) {
                    c = 255 - c;
                    m = 255 - m;
                    ye = 255 - ye;
                    k = 255 - k;
                }
                // Adobe's inverted CMYK: each sample is already 255 - ink.
                out[x] = qRgb(c * k / 255, m * k / 255, ye * k / 255);
            }
        }
    }
    jpeg_finish_decompress(info);
    return true;
}

}  // namespace

bool LooksLikeJpeg(const QByteArray& data) {
    return data.size() >= 3 && static_cast<uchar>(data[0]) == 0xFF &&
           static_cast<uchar>(data[1]) == 0xD8 && static_cast<uchar>(data[2]) == 0xFF;
}

QImage DecodeJpeg(const QByteArray& data, QString* error) {
    jpeg_decompress_struct info{};
    JpegErrorManager manager{};
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = JumpOnError;
    manager.base.emit_message = StopAtEarlyEnd;

    QImage image;
    const bool ok = DecodeInto(&info, &manager, data, &image);
    jpeg_destroy_decompress(&info);
    if (!ok) {
        SetError(
            error,
            QStringLiteral("JPEG 图片无法解码：%1").arg(QString::fromLocal8Bit(manager.message)));
        return {};
    }
    return image;
}

QImage LoadPicture(const QString& path, QString* error) {
    if (path.isEmpty()) {
        SetError(error, QStringLiteral("没有指定图片文件"));
        return {};
    }
    QFile file(path);
    if (!file.exists()) {
        SetError(error, QStringLiteral("图片文件不存在：%1").arg(QDir::toNativeSeparators(path)));
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, QStringLiteral("图片文件无法读取：%1（%2）").arg(path, file.errorString()));
        return {};
    }
    const QByteArray data = file.readAll();
    if (LooksLikeJpeg(data)) {
        QString jpegError;
        QImage image = DecodeJpeg(data, &jpegError);
        if (image.isNull()) SetError(error, QStringLiteral("%1：%2").arg(jpegError, path));
        return image;
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull()) {
        SetError(error,
                 QStringLiteral("图片文件无法解码：%1（%2）").arg(path, reader.errorString()));
    }
    return image;
}
