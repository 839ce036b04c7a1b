/*
 * Finds one member by number, refuses a disabled or expired card, and otherwise shows the member's
 * data, photo and count cards. SpeedButton1Click drives it: the shared query ADOQ_hybhxx is opened
 * on the typed number, checked, copied into the labels and closed before the photo and the count
 * cards are loaded. The count cards come from a second shared query, ADOQ_hyjcxxhybh, which stays
 * open behind the grid from PrepareForOpening until done closes it. ShowMemberLookup therefore
 * prepares the window anew before each showing.
 */
#include "frontdesk/member_lookup.h"

#include <QFileInfo>
#include <QPixmap>

#include "core/money.h"
#include "core/sentinels.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/data/values.h"
#include "platform/image/picture.h"
#include "platform/ui/clock.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "ui_member_lookup.h"

namespace {

const QList<int> kCountCardWidths{90, 150, 135, 150};

QString DateText(const Field& field) {
    const QDate day = field.asDate();
    return day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// [储值卡余额] holds money on a stored-value card and visits or uses on the
// other cards.
QString BalanceText(const QString& cardKind, double balance) {
    return cardKind == QStringLiteral("储值卡") ? FormatMoney(balance)
                                                : dbvalue::numberText(balance);
}

}  // namespace

TyzhyForm::TyzhyForm(QWidget* parent) : QDialog(parent), ui(new Ui::TyzhyForm) {
    ui->setupUi(this);
    BindQueryGrid(ui->DBGrid1, &vexmorDMForm->ADOQ_hyjcxxhybh);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TyzhyForm::SpeedButton1Click);
    connect(ui->Edit1, &QLineEdit::returnPressed, this, &TyzhyForm::SpeedButton1Click);
}

TyzhyForm::~TyzhyForm() { delete ui; }

// The query is closed before the new number is bound, and the grid is reloaded after the open so
// that it is laid out from that number's rows.
void TyzhyForm::ReopenCountCards(const QString& memberNumber) {
    Query& cards = vexmorDMForm->ADOQ_hyjcxxhybh;
    cards.close();
    cards.bindText(QStringLiteral("hybh"), memberNumber);
    cards.open();
    ReloadQueryGrid(ui->DBGrid1, kCountCardWidths);
}

void TyzhyForm::PrepareForOpening() {
    for (QLabel* label : {ui->Label12, ui->Label13, ui->Label14, ui->Label15, ui->Label16,
                          ui->Label17, ui->Label18, ui->Label19, ui->Label20, ui->Label21}) {
        label->clear();
    }
    ui->Edit1->clear();
    ui->Image1->clear();
    // A key that matches no member opens the list without rows, so the grid stands ready before
    // the first look-up.
    ReopenCountCards(NoMatchKey);
}

void TyzhyForm::Refuse(const QString& text) {
    ShowPrompt(text, PromptKind::Warning, kPromptCaption, this);
    ui->Edit1->clear();
    ui->Edit1->setFocus();
}

void TyzhyForm::SpeedButton1Click() {
    const QString number = ui->Edit1->text().trimmed();
    if (number.isEmpty()) return;
    Query& member = OpenMemberByNumber(number);
    if (member.eof()) {
        // The query belongs to the data module, so it is closed before the prompt waits for the
        // user; the two refusals below keep the same order.
        member.close();
        Refuse(QStringLiteral("没有此会员，请查看会员输入是否有误！"));
        return;
    }
    if (member.field(QStringLiteral("当前状态")).asString() == QStringLiteral("停用")) {
        member.close();
        Refuse(QStringLiteral("此会员卡已经停用！"));
        return;
    }
    // A card is valid through its expiry day.
    const QDate expiry = member.field(QStringLiteral("有效日期")).asDate();
    // A permanent member skips the date test, and a row without a valid expiry date counts as not
    // expired. The comparison is strict: a card that expires on the 10th passes on the 10th and is
    // refused on the 11th.
    if (!member.field(QStringLiteral("永久会员")).asBool() && expiry.isValid() &&
        expiry < Today()) {
        member.close();
        Refuse(QStringLiteral("此会员卡已经过期！"));
        return;
    }
    ui->Label12->setText(member.field(QStringLiteral("会员姓名")).asString());
    ui->Label13->setText(member.field(QStringLiteral("性别")).asString());
    ui->Label14->setText(DateText(member.field(QStringLiteral("生日"))));
    ui->Label15->setText(member.field(QStringLiteral("电话")).asString());
    ui->Label16->setText(member.field(QStringLiteral("会员卡类型")).asString());
    ui->Label17->setText(member.field(QStringLiteral("会员等级")).asString());
    ui->Label18->setText(member.field(QStringLiteral("当前状态")).asString());
    ui->Label19->setText(BalanceText(member.field(QStringLiteral("会员卡类型")).asString(),
                                     member.field(QStringLiteral("储值卡余额")).asDouble()));
    ui->Label20->setText(QString::number(member.field(QStringLiteral("当前积分")).asInt()));
    ui->Label21->setText(DateText(member.field(QStringLiteral("登记日期"))));
    // The path is copied out while the row is still open, because the photo is loaded after the
    // close.
    const QString photo = member.field(QStringLiteral("照片")).asString();
    member.close();

    // A missing file and one that is no readable picture both leave the frame
    // empty.
    ui->Image1->clear();
    if (!photo.isEmpty() && QFileInfo::exists(photo)) {
        const QImage picture = LoadPicture(photo);
        if (!picture.isNull()) ui->Image1->setPixmap(QPixmap::fromImage(picture));
    }
    ReopenCountCards(number);
}

void TyzhyForm::done(int result) {
    // Accepting, rejecting and closing the dialog all end in done. The grid is reloaded after the
    // close so that it does not go on showing rows of a closed query.
    vexmorDMForm->ADOQ_hyjcxxhybh.close();
    ReloadQueryGrid(ui->DBGrid1, kCountCardWidths);
    QDialog::done(result);
}

void ShowMemberLookup(TyzhyForm* window) {
    window->PrepareForOpening();
    PrepareAndShow(window);
}

Query& OpenMemberByNumber(const QString& memberNumber) {
    Query& member = vexmorDMForm->ADOQ_hybhxx;
    member.close();
    member.bindText(QStringLiteral("hybh"), memberNumber);
    member.open();
    return member;
}
