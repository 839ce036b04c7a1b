/*
 * Shows one picture file in a modal dialog without margins. The label scales its pixmap and fills
 * the layout, so the fixed window size alone decides how large the picture appears.
 */
#include "members/photo_window.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/image/picture.h"
#include "platform/ui/modal.h"

TphotoForm::TphotoForm(QWidget* parent) : QDialog(parent), Image1(new QLabel(this)) {
    setObjectName(QStringLiteral("TphotoForm"));
    setWindowTitle(QStringLiteral("会员照片"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
}

void TphotoForm::ShowPicture(const QString& path, const QWidget* console) {
    const QImage picture = LoadPicture(path);
    Image1->setPixmap(QPixmap::fromImage(picture));
    // A picture that failed to load has no size of its own, so an empty 200 x 200 window is shown
    // instead.
    const QSize size = picture.isNull() ? QSize(200, 200) : picture.size();
    setFixedSize(size);
    if (console) {
        const QRect area = console->frameGeometry();
        // A console 1000 wide at left 100 puts a picture 400 wide at 100 + 300 = 400.
        const int left = std::max(0, area.left() + (area.width() - size.width()) / 2);
        const int top = std::max(0, area.top() + (area.height() - size.height()) / 2);
        move(size.width() > area.width() ? 0 : left, size.height() > area.height() ? 0 : top);
    }
    PrepareAndShow(this);
}
