/*
 * Opens the goods windows from one panel of buttons and paints the panel's picture. Apart from the
 * settings button, a click follows one path: check the operator's right by name, prepare the
 * target window, then show it. The four stock document buttons share that path through
 * OpenDocument. The window pointers are members this code uses without a null test, so they must
 * be set before the first click.
 */
#include "inventory/goods_launcher_window.h"

#include <QLinearGradient>
#include <QPainter>

#include "core/operator_rights.h"
#include "inventory/cost_analysis_window.h"
#include "inventory/document_query_window.h"
#include "inventory/stock_alarm_window.h"
#include "inventory/stock_document_window.h"
#include "inventory/stock_query_window.h"
#include "inventory/supplier_window.h"
#include "inventory/warehouse_window.h"
#include "platform/ui/modal.h"
#include "settings/prepare_settings_window.h"
#include "ui_goods_launcher_window.h"

TspglForm::TspglForm(QWidget* parent) : QDialog(parent), ui(new Ui::TspglForm) {
    ui->setupUi(this);
    // setWindowFlags replaces the whole set, so the dialog type, system menu and close button have
    // to be named again beside the fixed-size hint.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    ui->Image1->setPixmap(GoodsLauncherPicture(ui->Image1->size()));
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TspglForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TspglForm::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TspglForm::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TspglForm::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TspglForm::BitBtn5Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &TspglForm::BitBtn6Click);
    connect(ui->BitBtn7, &QPushButton::clicked, this, &TspglForm::BitBtn7Click);
    connect(ui->BitBtn8, &QPushButton::clicked, this, &TspglForm::BitBtn8Click);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TspglForm::SpeedButton1Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TspglForm::SpeedButton2Click);
    connect(ui->SpeedButton3, &QToolButton::clicked, this, &TspglForm::SpeedButton3Click);
}

TspglForm::~TspglForm() { delete ui; }

// The right is checked before OpenNewDocument, so a refused operator leaves the document window as
// it was.
void TspglForm::OpenDocument(const QString& right, StockDocumentWindow* window) {
    if (!CheckOperatorRight(right)) return;
    window->OpenNewDocument();
    PrepareAndShow(window);
}

void TspglForm::BitBtn1Click() { OpenDocument(QStringLiteral("采购进货"), CgjhForm); }
void TspglForm::BitBtn2Click() { OpenDocument(QStringLiteral("采购退货"), CgthForm); }
void TspglForm::BitBtn3Click() { OpenDocument(QStringLiteral("库存调拨"), KcdbForm); }
void TspglForm::BitBtn4Click() { OpenDocument(QStringLiteral("报损报溢"), BsbyForm); }

void TspglForm::BitBtn5Click() {
    if (!CheckOperatorRight(QStringLiteral("单据查询"))) return;
    DjcxForm->Prepare();
    PrepareAndShow(DjcxForm);
}

void TspglForm::BitBtn6Click() {
    if (!CheckOperatorRight(QStringLiteral("库存查询"))) return;
    DqkccxForm->Prepare();
    PrepareAndShow(DqkccxForm);
}

void TspglForm::BitBtn7Click() {
    if (!CheckOperatorRight(QStringLiteral("成本分析"))) return;
    CbfxForm->Prepare();
    PrepareAndShow(CbfxForm);
}

void TspglForm::BitBtn8Click() {
    if (!CheckOperatorRight(QStringLiteral("库存报警"))) return;
    KcbjForm->Prepare();
    PrepareAndShow(KcbjForm);
}

void TspglForm::SpeedButton1Click() { OpenSettingsFromGoodsLauncher(XtszForm); }

void TspglForm::SpeedButton2Click() {
    if (!CheckOperatorRight(QStringLiteral("供货商信息"))) return;
    GhsxxForm->Prepare();
    PrepareAndShow(GhsxxForm);
}

void TspglForm::SpeedButton3Click() {
    if (!CheckOperatorRight(QStringLiteral("仓库设置"))) return;
    CkszForm->Prepare();
    PrepareAndShow(CkszForm);
}

// Box sizes and colours come from index arithmetic, not from random numbers, so a given size
// always gives the same picture. The gradient is painted first and covers the whole pixmap, whose
// contents are undefined until then.
QPixmap GoodsLauncherPicture(const QSize& size) {
    QPixmap picture(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(225, 240, 255));
    sky.setColorAt(1, QColor(170, 205, 235));
    p.fillRect(picture.rect(), sky);

    const int w = size.width();
    const int h = size.height();
    const QColor shelf(120, 80, 45);
    const QColor boxes[] = {QColor(230, 120, 60), QColor(90, 160, 90), QColor(240, 190, 70),
                            QColor(100, 130, 200)};
    for (int level = 0; level < 3; ++level) {
        // Shelves sit 10 pixels below each quarter of the height: 60, 110 and 160 for a height of
        // 200.
        const int y = h * (level + 1) / 4 + 10;
        p.fillRect(QRect(12, y, w - 24, 6), shelf);
        int x = 20 + level * 8;
        // A box starts only while x is below w - 50. The widest one the formula yields is 38, so
        // it still ends before w - 12, the right end of the shelf.
        for (int i = 0; x + 30 < w - 20; ++i) {
            // The top shelf alternates between widths 26 and 33; heights run from 22 to 37. Adding
            // level shifts the pattern so that the shelves differ.
            const int bw = 26 + (i * 7 + level * 5) % 14;
            const int bh = 22 + (i * 5 + level * 3) % 16;
            const QRect box(x, y - bh, bw, bh);
            p.setPen(QPen(QColor(60, 50, 40), 1));
            p.setBrush(boxes[(i + level) % 4]);
            p.drawRoundedRect(box, 2, 2);
            p.drawLine(box.center().x(), box.top(), box.center().x(), box.top() + bh / 3);
            x += bw + 6;
        }
    }
    // The uprights start at 8 and end at h * 3 / 4 + 16, level with the underside of the lowest
    // shelf; a change to the shelf offset or thickness must be repeated here.
    p.fillRect(QRect(12, 8, 6, h * 3 / 4 + 8), shelf);
    p.fillRect(QRect(w - 18, 8, 6, h * 3 / 4 + 8), shelf);
    return picture;
}
