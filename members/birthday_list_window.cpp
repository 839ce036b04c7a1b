/*
 * Shows the members whose birthday is near, in a grid over the data module's ADODS_srtx, with a
 * blinking cake beside it. The window does not open that list itself: whoever shows it must have
 * it open. Closing by the button and closing by reject() both end the list and then reload the
 * model, but only the button writes the reminder switch. The blink timer runs just while the
 * window is visible.
 */
#include "members/birthday_list_window.h"

#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include "db/change_query.h"
#include "db/data_module.h"
#include "members/birthday_reminders.h"
#include "platform/data/query_table_model.h"
#include "platform/ui/grid_look.h"
#include "ui_birthday_list_window.h"

namespace {

// A small cake with a candle, drawn here so the window needs no picture file.
QPixmap CakePicture() {
    QPixmap picture(48, 48);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 60));
    p.drawEllipse(QRectF(21, 2, 6, 10));  // flame
    p.setBrush(QColor(90, 160, 230));
    p.drawRect(QRectF(22, 11, 4, 11));  // candle
    p.setBrush(QColor(240, 120, 150));
    p.drawRoundedRect(QRectF(6, 22, 36, 10), 3, 3);  // icing
    p.setBrush(QColor(170, 110, 60));
    p.drawRoundedRect(QRectF(6, 30, 36, 14), 3, 3);  // cake
    p.setBrush(QColor(255, 255, 255));
    // x runs 10, 18, 26, 34 and stops at 42, which makes four dots.
    for (int x = 10; x <= 36; x += 8) p.drawEllipse(QRectF(x, 35, 3, 3));
    return picture;
}

}  // namespace

TmrtxForm::TmrtxForm(QWidget* parent)
    : QDialog(parent), ui(new Ui::TmrtxForm), Timer1(new QTimer(this)) {
    ui->setupUi(this);
    setFixedSize(size());
    ui->Image1->setPixmap(CakePicture());
    model_ = new QueryTableModel(&vexmorDMForm->ADODS_srtx, this);
    ui->DBGrid1->setModel(model_);
    ApplyGridLook(ui->DBGrid1);
    Timer1->setInterval(600);
    connect(Timer1, &QTimer::timeout, this, &TmrtxForm::Timer1Timer);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TmrtxForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TmrtxForm::BitBtn2Click);
}

TmrtxForm::~TmrtxForm() { delete ui; }

void TmrtxForm::BitBtn1Click() {
    Query& change = ChangeQuery(QStringLiteral("update [会员设置] set [启用提醒]=:qytx"));
    change.bindBool("qytx", ui->CheckBox1->isChecked());
    change.exec();
    vexmorDMForm->ADODS_srtx.close();
    // Reloaded after the close, so the grid does not keep rows of a closed list.
    model_->reload();
    // accept() does not pass through reject(), so FormClose is not run and the list had to be
    // closed above.
    accept();
}

void TmrtxForm::BitBtn2Click() {
    const QStringList numbers = BirthdayPhoneNumbers(vexmorDMForm->ADODS_srtx);
    // Without a given opener the button does nothing.
    if (OpenSmsWindow) OpenSmsWindow(numbers);
}

void TmrtxForm::Timer1Timer() { ui->Image1->setVisible(!ui->Image1->isVisible()); }

void TmrtxForm::reject() {
    FormClose();
    QDialog::reject();
}

void TmrtxForm::FormClose() {
    vexmorDMForm->ADODS_srtx.close();
    model_->reload();
}

void TmrtxForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The last hide may have come in the dark half of a blink.
    ui->Image1->setVisible(true);
    Timer1->start();
}

void TmrtxForm::hideEvent(QHideEvent* event) {
    Timer1->stop();
    QDialog::hideEvent(event);
}
