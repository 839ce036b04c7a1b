/*
 * Adds a member or changes an existing one in a single dialog. OpenForAdding and OpenForChanging
 * fill the fields, decide which of them can be edited and set AddMode, on which the number check,
 * the reaction to the card type and the SQL in Save depend. BitBtn1Click checks the input, closes
 * the member list and calls Save, which writes everything in one transaction; MemberListChanged is
 * called after the commit or after a failure. The photo is kept as a path only: PhotoPath is the
 * state, and ShowPhoto draws from it.
 */
#include "members/member_editor_window.h"

#include <QDate>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QStandardPaths>

#include "db/change_query.h"
#include "db/data_module.h"
#include "db/password_form.h"
#include "members/member_list_upkeep.h"
#include "members/member_records.h"
#include "members/photo_window.h"
#include "platform/image/picture.h"
#include "platform/shell/shell.h"
#include "platform/ui/clock.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/modal.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/prompt.h"
#include "ui_member_editor_window.h"

namespace {

// These three types are fixed; any other entry in the type list is the name of a count card from
// the database.
const QString kDiscountCard = QStringLiteral("折扣卡");
const QString kStoredValueCard = QStringLiteral("储值卡");
const QString kBathFeeCard = QStringLiteral("浴资卡");
// Whole-number edits take at most nine digits, so every typed value fits.
constexpr int kWholeNumberDigits = 9;

QDate DateOf(const QDateEdit* edit) { return edit->date(); }

// Selects the entry of that text; a text missing from the list leaves
// nothing selected.
void SelectText(QComboBox* combo, const QString& text) {
    combo->setCurrentIndex(combo->findText(text));
}

}  // namespace

ThyxxForm::ThyxxForm(QWidget* parent)
    : QDialog(parent), ui(new Ui::ThyxxForm), PopupMenu1(new QMenu(this)) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    FilterNumericKey(ui->Edit4, NumericKind::WholeNumber);
    ui->Edit4->setMaxLength(kWholeNumberDigits);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The order here is the order in the menu and decides the names N1, N2 and N3.
    const std::pair<const char*, void (ThyxxForm::*)()> entries[] = {
        {"选择照片", &ThyxxForm::N1Click},
        {"放大照片", &ThyxxForm::N2Click},
        {"清除照片", &ThyxxForm::N3Click}};
    int n = 1;
    for (const auto& [caption, slot] : entries) {
        QAction* action = PopupMenu1->addAction(QString::fromUtf8(caption));
        action->setObjectName(QStringLiteral("N%1").arg(n++));
        connect(action, &QAction::triggered, this, slot);
    }
    ui->Image1->installEventFilter(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &ThyxxForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &ThyxxForm::BitBtn2Click);
    // Only the operator's choice runs a reaction; filling the window does not.
    connect(ui->ComboBox3, &QComboBox::activated, this, &ThyxxForm::ComboBox3Change);
    connect(ui->ComboBox4, &QComboBox::activated, this, &ThyxxForm::ComboBox4Change);
    connect(ui->CheckBox1, &QCheckBox::clicked, this, &ThyxxForm::CheckBox1Click);
    connect(ui->CheckBox2, &QCheckBox::clicked, this, &ThyxxForm::CheckBox2Click);
    // Left empty, the points become "0".
    connect(ui->Edit4, &QLineEdit::editingFinished, this, [this] {
        if (ui->Edit4->text().isEmpty()) ui->Edit4->setText(QStringLiteral("0"));
    });
}

ThyxxForm::~ThyxxForm() { delete ui; }

// Refilled at each opening, so types and levels added in the meantime appear. The fixed types come
// first, which puts the discount card at index 0, where OpenForAdding relies on it.
void ThyxxForm::FillLists() {
    ui->ComboBox3->clear();
    ui->ComboBox3->addItems({kDiscountCard, kStoredValueCard, kBathFeeCard});
    Query& types = ChangeQuery(QStringLiteral("select [卡名称] from [计次卡类型] order by rowid"));
    types.open();
    for (types.first(); !types.eof(); types.next())
        ui->ComboBox3->addItem(types.field(0).asString());
    types.close();
    ui->ComboBox4->clear();
    Query& levels = ChangeQuery(QStringLiteral("select [会员等级] from [会员等级] order by rowid"));
    levels.open();
    for (levels.first(); !levels.eof(); levels.next()) {
        ui->ComboBox4->addItem(levels.field(0).asString());
    }
    levels.close();
}

void ThyxxForm::SetPasswordFieldsEnabled(bool on) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->Edit5, ui->Edit6, ui->Label10, ui->Label11}) {
        w->setEnabled(on);
    }
}

void ThyxxForm::OpenForAdding() {
    FillLists();
    for (QLineEdit* field : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6}) {
        field->clear();
    }
    // OpenForChanging may have raised the limit for a member with many points.
    ui->Edit4->setMaxLength(kWholeNumberDigits);
    ui->ComboBox1->setCurrentIndex(0);
    ui->ComboBox2->setCurrentIndex(0);
    ui->ComboBox3->setCurrentIndex(0);
    ui->ComboBox4->setCurrentIndex(ui->ComboBox4->count() > 0 ? 0 : -1);
    ui->DateEdit1->setDate(QDate(1980, 1, 1));
    ui->DateEdit2->setDate(Today().addDays(365));
    ui->Memo1->clear();
    for (QCheckBox* box : {ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4}) {
        box->setChecked(false);
    }
    PhotoPath.clear();
    ShowPhoto();
    // The states below fit the starting values: a discount card starts without a password and
    // without the stored-value discount, and an unticked CheckBox2 means a permanent member, whose
    // expiry date is not edited.
    SetPasswordFieldsEnabled(false);
    ui->DateEdit2->setEnabled(false);
    ui->Label12->setEnabled(false);
    ui->CheckBox3->setEnabled(false);
    ui->CheckBox1->setEnabled(true);
    // The first level with its initial points.
    Query& level =
        ChangeQuery(QStringLiteral("select [会员等级],[初始积分] from [会员等级] order by rowid"));
    level.open();
    if (!level.eof()) {
        // Selecting by code does not emit activated, so ComboBox4Change does not run and the
        // points are set here as well.
        SelectText(ui->ComboBox4, level.field(0).asString());
        ui->Edit4->setText(QString::number(level.field(1).asInt()));
    }
    level.close();
    ui->Edit1->setEnabled(true);
    ui->ComboBox3->setEnabled(true);
    AddMode = true;
    ui->Edit1->setFocus();
    PrepareAndShow(this);
}

void ThyxxForm::OpenForChanging(const Query& member) {
    FillLists();
    const auto text = [&member](const char* column) {
        return member.field(QString::fromUtf8(column)).asString();
    };
    ui->Edit1->setText(text("会员编号"));
    ui->Edit2->setText(text("会员姓名"));
    ui->Edit3->setText(text("电话"));
    // Points kept by settlement may have grown past what can be typed.
    const QString points = QString::number(member.field(QStringLiteral("当前积分")).asInt());
    // 12345678901 has 11 digits and raises the limit to 11, while 42 leaves it at 9. It comes
    // before setText, since a shorter limit would cut the text.
    ui->Edit4->setMaxLength(std::max<int>(kWholeNumberDigits, static_cast<int>(points.size())));
    ui->Edit4->setText(points);
    SelectText(ui->ComboBox1, text("性别"));
    SelectText(ui->ComboBox2, text("当前状态"));
    SelectText(ui->ComboBox3, text("会员卡类型"));
    SelectText(ui->ComboBox4, text("会员等级"));
    ui->DateEdit1->setDate(member.field(QStringLiteral("生日")).asDate());
    ui->DateEdit2->setDate(member.field(QStringLiteral("有效日期")).asDate());
    ui->Memo1->setPlainText(text("备注"));
    const bool permanent = member.field(QStringLiteral("永久会员")).asBool();
    // The box says the opposite of the column: ticked means the membership expires.
    ui->CheckBox2->setChecked(!permanent);
    ui->CheckBox3->setChecked(member.field(QStringLiteral("储值卡打折")).asBool());
    ui->CheckBox4->setChecked(member.field(QStringLiteral("消费积分")).asBool());
    PhotoPath = text("照片");
    ShowPhoto();
    ui->Edit5->clear();
    ui->Edit6->clear();
    ui->CheckBox1->setChecked(false);
    // This window does not change a stored password: the fields are emptied and locked, and the
    // update statement leaves the column out.
    SetPasswordFieldsEnabled(false);
    ui->CheckBox1->setEnabled(false);
    ui->DateEdit2->setEnabled(!permanent);
    ui->Label12->setEnabled(!permanent);
    ui->CheckBox3->setEnabled(ui->ComboBox3->currentText() != kDiscountCard);
    // The number is the key in the update's where clause; edited, it would address another member
    // or none.
    ui->Edit1->setEnabled(false);
    ui->ComboBox3->setEnabled(false);
    AddMode = false;
    ui->Edit2->setFocus();
    PrepareAndShow(this);
}

void ThyxxForm::ShowPhoto() {
    // A missing or broken file shows nothing and keeps its path.
    QImage picture;
    if (!PhotoPath.isEmpty() && QFileInfo::exists(PhotoPath)) picture = LoadPicture(PhotoPath);
    ui->Image1->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
}

// Switching to a discount card takes back a password already typed; switching to another type
// proposes one. Both apply only to a new member, since OpenForChanging keeps the password locked.
void ThyxxForm::ComboBox3Change() {
    const bool discountCard = ui->ComboBox3->currentText() == kDiscountCard;
    if (discountCard) {
        ui->CheckBox3->setChecked(false);
        ui->CheckBox3->setEnabled(false);
        if (AddMode) {
            SetPasswordFieldsEnabled(false);
            ui->Edit5->clear();
            ui->Edit6->clear();
            ui->CheckBox1->setChecked(false);
        }
        return;
    }
    ui->CheckBox3->setEnabled(true);
    if (AddMode) {
        SetPasswordFieldsEnabled(true);
        // setChecked does not emit clicked, so CheckBox1Click does not run; the fields are enabled
        // by the line above.
        ui->CheckBox1->setChecked(true);
    }
}

void ThyxxForm::ComboBox4Change() {
    // The points shown are replaced by those of the level, or by 0 if the level is not found.
    ui->Edit4->setText(QStringLiteral("0"));
    Query& level = vexmorDMForm->ADOQ_hydjxx;
    level.close();
    level.bindText(QStringLiteral("hydj"), ui->ComboBox4->currentText());
    level.open();
    if (!level.eof())
        ui->Edit4->setText(QString::number(level.field(QStringLiteral("初始积分")).asInt()));
    level.close();
}

void ThyxxForm::CheckBox1Click() {
    const bool on = ui->CheckBox1->isChecked();
    SetPasswordFieldsEnabled(on);
    // Cleared so that a password typed before unticking is not saved: Save reads Edit5 whatever
    // the box says.
    if (!on) {
        ui->Edit5->clear();
        ui->Edit6->clear();
    }
}

void ThyxxForm::CheckBox2Click() {
    const bool on = ui->CheckBox2->isChecked();
    // Only the editing is blocked; Save writes the date for a permanent member too.
    ui->DateEdit2->setEnabled(on);
    ui->Label12->setEnabled(on);
}

void ThyxxForm::N1Click() {
    const QString file =
        ChooseFile(this, QStringLiteral("选择照片"),
                   QStringLiteral("图片文件 (*.jpg *.jpeg *.bmp);;所有文件 (*)"),
                   QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // A cancelled choice keeps the present photo.
    if (file.isEmpty()) return;
    // Stored absolute, so the path does not depend on the program's working directory.
    PhotoPath = QFileInfo(file).absoluteFilePath();
    ShowPhoto();
}

void ThyxxForm::N2Click() {
    if (PhotoPath.isEmpty() || !QFileInfo::exists(PhotoPath)) {
        ShowPrompt(QStringLiteral("该会员照片不存在！"), PromptKind::Warning, kPromptCaption, this);
        return;
    }
    // The picture is shown only if the photo window exists; Console is passed along if there is
    // one, otherwise this dialog's own window.
    if (PhotoForm) PhotoForm->ShowPicture(PhotoPath, Console ? Console : window());
}

void ThyxxForm::N3Click() {
    // Only the path is dropped; the picture file stays on disk.
    PhotoPath.clear();
    ShowPhoto();
}

// The path decides, not the picture: with a path whose file is gone, N2Click reports it instead of
// offering a new choice.
void ThyxxForm::Image1DblClick() {
    if (!PhotoPath.isEmpty()) {
        N2Click();
    } else {
        N1Click();
    }
}

bool ThyxxForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Image1) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            Image1DblClick();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                PopupMenu1->popup(mouse->globalPosition().toPoint());
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ThyxxForm::BitBtn1Click() {
    const QString number = ui->Edit1->text().trimmed();
    if (number.isEmpty()) {
        ShowPrompt(QStringLiteral("会员编号不能为空！"), PromptKind::Error, kPromptCaption, this);
        ui->Edit1->setFocus();
        return;
    }
    // Two empty fields are equal, so a change, where both are locked and empty, passes here too.
    if (ui->Edit5->text().trimmed() != ui->Edit6->text().trimmed()) {
        ShowPrompt(QStringLiteral("两次输入的密码不一致，请重新输入！"), PromptKind::Warning,
                   kPromptCaption, this);
        ui->Edit5->clear();
        ui->Edit6->clear();
        ui->Edit5->setFocus();
        return;
    }
    // The same number in another case is the same member, as the unique
    // index has it.
    if (AddMode && MemberNumberExists(number)) {
        ShowPrompt(QStringLiteral("该会员编号已存在！"), PromptKind::Warning, kPromptCaption, this);
        ui->Edit1->setFocus();
        return;
    }
    if (ui->Edit4->text().trimmed().isEmpty()) ui->Edit4->setText(QStringLiteral("0"));
    // The list is closed before the table is written; from here on both outcomes must end in
    // MemberListChanged, or the list stays closed.
    CloseMemberList(vexmorDMForm->ADODS_hyxx);
    try {
        Save();
    } catch (...) {
        // Save announces success through afterCommit, so this call covers the failure, before the
        // error goes on to the caller.
        if (MemberListChanged) MemberListChanged();
        throw;
    }
    accept();
}

// Writes the member row and, for a new count card, its item rows, all or nothing. The values are
// bound by name, so one run of bindings serves both statements; columns that only the insert has
// are bound under AddMode.
void ThyxxForm::Save() {
    const QString number = ui->Edit1->text().trimmed();
    const QString cardType = ui->ComboBox3->currentText().trimmed();
    const QString birthday = ui->DateEdit1->text().trimmed();
    TransactionGuard guard(vexmorDMForm->mainADOC);
    // The update leaves out card type, balance, accumulated spending, password and registration
    // date; those stay as stored. The insert starts balance and spending at 0.
    Query& write =
        AddMode
            ? ChangeQuery(QStringLiteral(
                  "insert into [会员信息] ([会员编号],[会员姓名],[性别],[会员卡类型],[储值卡余额],"
                  "[储值卡打折],[会员等级],[当前积分],[消费积分],[累计消费金额],[密码],[生日],"
                  "[生日格式],[电话],[登记日期],[当前状态],[永久会员],[有效日期],[备注],[照片]) "
                  "values (:hybh,:hyxm,:xb,:hyklx,0,:czkdz,:hydj,:dqjf,:xfjf,0,:mm,:sr,:srgs,"
                  ":dh,:djrq,:dqzt,:yjhy,:yxrq,:bz,:zp)"))
            : ChangeQuery(QStringLiteral(
                  "update [会员信息] set [会员姓名]=:hyxm,[性别]=:xb,"
                  "[储值卡打折]=:czkdz,[会员等级]=:hydj,[当前积分]=:dqjf,[消费积分]=:xfjf,"
                  "[生日]=:sr,[生日格式]=:srgs,[电话]=:dh,[当前状态]=:dqzt,[永久会员]=:yjhy,"
                  "[有效日期]=:yxrq,[备注]=:bz,[照片]=:zp where [会员编号]=:hybh"));
    write.bindText(QStringLiteral("hybh"), number);
    write.bindText(QStringLiteral("hyxm"), ui->Edit2->text().trimmed());
    write.bindText(QStringLiteral("xb"), ui->ComboBox1->currentText().trimmed());
    write.bindBool(QStringLiteral("czkdz"), ui->CheckBox3->isChecked());
    write.bindText(QStringLiteral("hydj"), ui->ComboBox4->currentText().trimmed());
    write.bindInt(QStringLiteral("dqjf"), ui->Edit4->text().trimmed().toLongLong());
    write.bindBool(QStringLiteral("xfjf"), ui->CheckBox4->isChecked());
    write.bindDate(QStringLiteral("sr"), DateOf(ui->DateEdit1));
    // Five characters from position 5: 1980-01-31 gives 01-31, the month and day. This follows the
    // text the date edit displays, so its display format must put them there.
    write.bindText(QStringLiteral("srgs"), birthday.mid(5, 5));
    write.bindText(QStringLiteral("dh"), ui->Edit3->text().trimmed());
    write.bindText(QStringLiteral("dqzt"), ui->ComboBox2->currentText().trimmed());
    write.bindBool(QStringLiteral("yjhy"), !ui->CheckBox2->isChecked());
    write.bindDate(QStringLiteral("yxrq"), DateOf(ui->DateEdit2));
    write.bindText(QStringLiteral("bz"), ui->Memo1->toPlainText().trimmed());
    write.bindText(QStringLiteral("zp"), PhotoPath);
    if (AddMode) {
        // A change leaves the card type as stored: the list cannot change it,
        // and a type no longer listed would otherwise be written as empty.
        write.bindText(QStringLiteral("hyklx"), cardType);
        write.bindText(QStringLiteral("mm"), StoreOperatorPassword(ui->Edit5->text().trimmed()));
        write.bindDate(QStringLiteral("djrq"), Today());
    }
    write.exec();

    if (AddMode && cardType != kDiscountCard && cardType != kStoredValueCard &&
        cardType != kBathFeeCard) {
        // One row of uses per item of the count-card type, in the type's order.
        Query& items = ChangeQuery(QStringLiteral(
            "select [计次卡信息].[项目编号],[计次卡信息].[项目名称] from [计次卡类型],[计次卡信息] "
            "where [计次卡类型].[卡编号]=[计次卡信息].[卡编号] and [计次卡类型].[卡名称]=:kmc "
            "order by [计次卡信息].rowid"));
        items.bindText(QStringLiteral("kmc"), cardType);
        items.open();
        // The rows are copied out and the query closed first, so no result is still being read
        // when ChangeQuery is used for the inserts.
        std::vector<std::pair<QString, QString>> rows;
        for (items.first(); !items.eof(); items.next()) {
            rows.emplace_back(items.field(0).asString(), items.field(1).asString());
        }
        items.close();
        for (const auto& [code, name] : rows) {
            // Uses start at 0. The rows must exist from the beginning, because the count-card
            // recharge only updates them and inserts none.
            Query& insert = ChangeQuery(QStringLiteral(
                "insert into [会员计次信息] ([会员编号],[项目编号],[充值项目],[当前可用次数],"
                "[最后一次充值次数]) values (:hybh,:xmbh,:czxm,0,0)"));
            insert.bindText(QStringLiteral("hybh"), number);
            insert.bindText(QStringLiteral("xmbh"), code);
            insert.bindText(QStringLiteral("czxm"), name);
            insert.exec();
        }
    }
    // Registered before the commit and run after it, so the list's owner finds the stored rows; if
    // the commit fails, BitBtn1Click makes the call instead.
    if (MemberListChanged) guard.afterCommit(MemberListChanged);
    guard.commit();
}

void ThyxxForm::BitBtn2Click() { reject(); }
