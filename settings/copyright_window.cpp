/*
 * Shows a fixed-size dialog whose emblem is painted in code and whose address labels react to
 * clicks. The constructor makes the dialog the event filter of three labels, eventFilter turns a
 * left-button release on one of them into its click slot, and that slot hands the label's own text
 * to OpenDocument or StartMail. The text in the form is therefore both what is shown and what is
 * opened.
 */
#include "settings/copyright_window.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "platform/shell/shell.h"
#include "ui_copyright_window.h"

namespace {

// A drop of water over three waves, drawn here so the window needs no
// picture file.
QPixmap EmblemPicture() {
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 120, 150));
    p.drawEllipse(QRectF(2, 2, 60, 60));
    QPainterPath drop;
    drop.moveTo(32, 10);
    drop.cubicTo(44, 26, 46, 32, 46, 38);
    // The rectangle's centre is (32, 38) and its radius 14, so angle 0 is (46, 38), where the
    // curve above ended. Sweeping -180 degrees runs clockwise through (32, 52) to (18, 38), where
    // the next curve starts.
    drop.arcTo(QRectF(18, 24, 28, 28), 0, -180);
    drop.cubicTo(18, 32, 20, 26, 32, 10);
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(drop);
    p.setPen(QPen(QColor(255, 255, 255, 160), 2));
    p.drawLine(QPointF(12, 56), QPointF(52, 56));
    return picture;
}

}  // namespace

TbqxxForm::TbqxxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TbqxxForm) {
    ui->setupUi(this);
    setFixedSize(size());
    ui->Image1->setPixmap(EmblemPicture());
    for (QLabel* link : {ui->Label8, ui->Label9, ui->Label10}) link->installEventFilter(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TbqxxForm::BitBtn1Click);
}

TbqxxForm::~TbqxxForm() { delete ui; }

bool TbqxxForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == ui->Label8) Label8Click();
        if (watched == ui->Label9) Label9Click();
        if (watched == ui->Label10) Label10Click();
    }
    // The event is passed on even after a click was handled, so the label still gets its own
    // processing.
    return QDialog::eventFilter(watched, event);
}

void TbqxxForm::Label8Click() { OpenDocument(ui->Label8->text()); }

void TbqxxForm::Label9Click() { StartMail(ui->Label9->text()); }

void TbqxxForm::Label10Click() { StartMail(ui->Label10->text()); }

void TbqxxForm::BitBtn1Click() { accept(); }
