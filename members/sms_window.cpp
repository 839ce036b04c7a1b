#include "members/sms_window.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTextCursor>
#include <stdexcept>

#include "core/console_window.h"
#include "core/settings_file.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "members/member_grid_layout.h"
#include "members/member_list_upkeep.h"
#include "members/recipient_filter_window.h"
#include "platform/ui/clock.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "ui_sms_window.h"

namespace {

const QString kLoggedIn = QStringLiteral("已登录");
const QString kLoggedOut = QStringLiteral("未登录");

QString LoginStateText(const QString& state) { return QStringLiteral("  登录状态：") + state; }
QString AccountText(const QString& account) { return QStringLiteral("  用户帐号：") + account; }
QString RemainingText(const QString& count) {
    return QStringLiteral("  剩余条数：") + count + QStringLiteral("条");
}

Query& Members() { return vexmorDMForm->ADODS_hyxx; }

}  // namespace

QStringList MemoLines(const QString& text) {
    if (text.isEmpty()) return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    }
    return lines;
}

QString MemoTextWithCrLf(const QString& text) {
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return plain;
}

bool IsMobileNumber(const QString& line) {
    if (line.size() != 11) return false;
    for (const QChar ch : line) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
    }
    return true;
}

SmsReply ReadGatewayReply(const QString& reply) {
    const SmsReply read = reply == kSmsPostFailed ? SmsReply{} : ReadSmsReply(reply);
    if (!read.ok) {
        throw std::runtime_error("短信平台没有返回可以读取的应答，请检查网络连接和短信平台地址。");
    }
    return read;
}

TfsdxForm::TfsdxForm(TmainForm& console, QWidget* parent)
    : QDialog(parent), SettingsFile(SettingsFilePath()), console_(console), ui(new Ui::TfsdxForm) {
    ui->setupUi(this);
    setFixedSize(size());
    EnterMovesFocus(this);
    GjcxForm = new TgjcxForm(this);

    ui->StatusBar1->setSizeGripEnabled(false);
    const int widths[] = {130, 200, 130, 50};
    for (int i = 0; i < 4; ++i) {
        panels_[i] = new QLabel(ui->StatusBar1);
        panels_[i]->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        panels_[i]->setFixedWidth(widths[i]);
        ui->StatusBar1->addWidget(panels_[i]);
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(ui->N1);
    PopupMenu1->addAction(ui->N2);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N3"));
    PopupMenu1->addAction(ui->N4);

    BindQueryGrid(ui->DBGrid1, &Members());
    ui->Label2->installEventFilter(this);

    connect(ui->BitBtn19, &QPushButton::clicked, this, &TfsdxForm::BitBtn19Click);
    connect(ui->BitBtn20, &QPushButton::clicked, this, &TfsdxForm::BitBtn20Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfsdxForm::BitBtn1Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TfsdxForm::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TfsdxForm::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TfsdxForm::BitBtn5Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfsdxForm::BitBtn2Click);
    connect(ui->N1, &QAction::triggered, this, &TfsdxForm::N1Click);
    connect(ui->N2, &QAction::triggered, this, &TfsdxForm::N2Click);
    connect(ui->N4, &QAction::triggered, this, &TfsdxForm::N4Click);
}

TfsdxForm::~TfsdxForm() { delete ui; }

QString TfsdxForm::StatusPanelText(int panel) const {
    return panels_.at(static_cast<size_t>(panel))->text();
}

void TfsdxForm::ReloadMembers() { MemberGridLayout(ui->DBGrid1); }

void TfsdxForm::ShowLoginPanels() {
    panels_[0]->setText(LoginStateText(console_.SmsLoginState));
    panels_[1]->setText(AccountText(console_.SmsAccount));
    ShowRemainingPanel();
}

void TfsdxForm::ShowRemainingPanel() { panels_[2]->setText(RemainingText(console_.SmsRemaining)); }

void TfsdxForm::PrepareForOpening() {
    ui->Edit1->setText(console_.SmsAccount);
    ui->Edit2->setText(console_.SmsPassword);
    ui->Edit3->setText(console_.SmsSignature);
    ui->Edit4->clear();
    ui->Memo2->setPlainText(QStringLiteral("【") + console_.SmsSignature + QStringLiteral("】"));
    ui->CheckBox1->setChecked(console_.SmsOnConsumption);
    ui->CheckBox2->setChecked(console_.SmsOnRecharge);
    ui->Label18->clear();
    ShowLoginPanels();

    Query& members = Members();
    OpenMemberList(members);
    members.setFilter(ListFilter::equals(QStringLiteral("当前状态"), QStringLiteral("可用")));
    ReloadMembers();
}

void TfsdxForm::SetNumbers(const QStringList& numbers) {
    ui->Memo1->setPlainText(numbers.join(QLatin1Char('\n')));
}

void TfsdxForm::ShowPage(Page page) { ui->PageControl1->setCurrentIndex(page); }

void TfsdxForm::done(int result) {
    Query& members = Members();
    members.clearFilter();
    CloseMemberList(members);
    ReloadQueryGrid(ui->DBGrid1);
    const QString signature = ui->Edit3->text().trimmed();
    WriteSmsSignature(SettingsFile, signature);
    console_.SmsSignature = signature;
    QDialog::done(result);
}

void TfsdxForm::BitBtn19Click() {
    const QString account = ui->Edit1->text().trimmed();
    if (account.isEmpty()) {
        ShowPrompt(QStringLiteral("用户账号不能为空！"), PromptKind::Error);
        ui->Edit1->setFocus();
        return;
    }
    const QString password = ui->Edit2->text().trimmed();
    if (password.isEmpty()) {
        ShowPrompt(QStringLiteral("用户密码不能为空！"), PromptKind::Error);
        ui->Edit2->setFocus();
        return;
    }
    const SmsReply reply = ReadGatewayReply(
        PostSmsRequest(console_.SmsGatewayUrl, {SmsBalanceBody(account, password)}));
    if (reply.message != kSmsAccepted) {
        ui->Label18->setText(reply.message + QStringLiteral("！"));
        return;
    }
    ui->Label18->setText(QStringLiteral("用户登录成功"));
    console_.SmsLoginState = kLoggedIn;
    console_.SmsAccount = account;
    console_.SmsPassword = password;
    console_.SmsRemaining = reply.overage;
    ShowLoginPanels();
}

void TfsdxForm::BitBtn20Click() {
    ui->Label18->setText(QStringLiteral("用户已注销"));
    console_.SmsLoginState = kLoggedOut;
    console_.SmsAccount.clear();
    console_.SmsPassword.clear();
    console_.SmsRemaining = QStringLiteral("0");
    ui->Edit1->clear();
    ui->Edit2->clear();
    ShowLoginPanels();
}

void TfsdxForm::BitBtn1Click() {
    Query& change =
        ChangeQuery(QStringLiteral("update [短信设置] set [消费短信]=:xfdx,[充值短信]=:czdx"));
    change.bindBool(QStringLiteral("xfdx"), ui->CheckBox1->isChecked());
    change.bindBool(QStringLiteral("czdx"), ui->CheckBox2->isChecked());
    change.exec();
    console_.SmsOnConsumption = ui->CheckBox1->isChecked();
    console_.SmsOnRecharge = ui->CheckBox2->isChecked();
    ShowPrompt(QStringLiteral("短信设置保存成功！"), PromptKind::Warning);
}

void TfsdxForm::BitBtn3Click() {
    Query& members = Members();
    members.clearFilter();
    members.setFilter(CodeOrNameFilter(QStringLiteral("会员编号"), QStringLiteral("会员姓名"),
                                       ui->Edit4->text()));
    ReloadMembers();
}

void TfsdxForm::BitBtn4Click() { PopupMenu1->popup(QCursor::pos()); }

void TfsdxForm::N1Click() {
    // A member whose phone was never written has none either.
    Members().setFilter(ListFilter::notEquals(QStringLiteral("电话"), QString()) &&
                        ListFilter::notEquals(QStringLiteral("电话"), QVariant()));
    ReloadMembers();
}

void TfsdxForm::N2Click() {
    Members().setFilter(
        ListFilter::equals(QStringLiteral("生日格式"), Today().toString(QStringLiteral("MM-dd"))));
    ReloadMembers();
}

void TfsdxForm::N4Click() {
    GjcxForm->PrepareForOpening();
    PrepareAndShow(GjcxForm);
    ReloadMembers();
}

void TfsdxForm::BitBtn5Click() {
    Query& members = Members();
    if (!members.isOpen()) return;
    QStringList lines = MemoLines(ui->Memo1->toPlainText());
    for (members.first(); !members.eof(); members.next()) {
        const QString phone = members.field(QStringLiteral("电话")).asString();
        if (!phone.isEmpty()) lines << phone;
    }
    ui->Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    members.first();
    ReloadMembers();
    ShowPage(kNumbersPage);
}

void TfsdxForm::Label2Click() {
    const QString text = ui->Memo1->toPlainText();
    if (text.trimmed().isEmpty()) {
        ShowPrompt(QStringLiteral("手机号码不能为空！"), PromptKind::Error);
        ui->Memo1->setFocus();
        return;
    }
    const QStringList lines = MemoLines(text);
    int lineStart = 0;
    for (const QString& line : lines) {
        if (!IsMobileNumber(line)) {
            ShowPrompt(QStringLiteral("有不正确的手机号[") + line +
                           QStringLiteral("]，请修改后再发送短信！"),
                       PromptKind::Warning);
            // An empty line occurs everywhere; its own place is the one meant.
            const int start = line.isEmpty() ? lineStart : static_cast<int>(text.indexOf(line));
            const int end =
                std::min(start + static_cast<int>(line.size()) + 1, static_cast<int>(text.size()));
            QTextCursor cursor = ui->Memo1->textCursor();
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            ui->Memo1->setTextCursor(cursor);
            ui->Memo1->setFocus();
            return;
        }
        lineStart += static_cast<int>(line.size()) + 1;
    }
    ShowPrompt(QStringLiteral("检查完成，手机号码全部正确！"), PromptKind::Warning);
}

void TfsdxForm::BitBtn2Click() {
    if (console_.SmsLoginState == kLoggedOut) {
        ShowPrompt(QStringLiteral("请先登录，然后再发送短信！"), PromptKind::Warning);
        ShowPage(kUserPage);
        ui->Edit1->setFocus();
        return;
    }
    if (ui->Memo1->toPlainText().trimmed().isEmpty()) {
        ShowPrompt(QStringLiteral("手机号码不能为空！"), PromptKind::Warning);
        ui->Memo1->setFocus();
        return;
    }
    if (ui->Memo2->toPlainText().trimmed().isEmpty()) {
        ShowPrompt(QStringLiteral("短信内容不能为空！"), PromptKind::Warning);
        ui->Memo2->setFocus();
        return;
    }
    const SmsReply sent = ReadGatewayReply(PostSmsRequest(
        console_.SmsGatewayUrl, {SmsSendBody(console_.SmsAccount, console_.SmsPassword,
                                             MemoTextWithCrLf(ui->Memo1->toPlainText()),
                                             MemoTextWithCrLf(ui->Memo2->toPlainText()))}));
    if (sent.message != kSmsAccepted) {
        ShowPrompt(sent.message + QStringLiteral("！"), PromptKind::Warning);
        return;
    }
    ShowPrompt(QStringLiteral("短信发送成功！"), PromptKind::Warning);
    const SmsReply balance = ReadGatewayReply(PostSmsRequest(
        console_.SmsGatewayUrl, {SmsBalanceBody(console_.SmsAccount, console_.SmsPassword)}));
    console_.SmsRemaining = balance.overage;
    ShowRemainingPanel();
}

bool TfsdxForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Label2 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label2Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
