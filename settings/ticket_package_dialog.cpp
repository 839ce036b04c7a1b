/*
 * Edits a package in two steps: its contents are gathered in a staged list, then saved together
 * with its name and price. PrepareAdd or PrepareEdit fills the fields and opens the goods list,
 * BitBtn1Click stages the selected goods item, N1Click takes one out again, and BitBtn2Click
 * checks the input and writes it all in one transaction. AddMode, set by the two preparations,
 * chooses between a new package and a replaced one. Both lists are shared queries of the data
 * module, so done closes them however the dialog ends.
 */
#include "settings/ticket_package_dialog.h"

#include <QMenu>

#include "core/goods_code_exists.h"
#include "core/money.h"
#include "core/system_goods.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/connection.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/money_edit.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "settings/goods_picker.h"
#include "ui_ticket_package_dialog.h"

namespace {

const QList<int> kGoodsWidths{70, 110, 60, 60, 70};
const QList<int> kContentWidths{80, 120, 70};

}  // namespace

TtpszForm::TtpszForm(QWidget* parent) : QDialog(parent), ui(new Ui::TtpszForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    BindQueryGrid(ui->DBGrid1, &vexmorDMForm->ADODS_jcksp);
    BindQueryGrid(ui->DBGrid2, &vexmorDMForm->ADODS_tmpjckxx);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("删除此项"));
    N1->setObjectName(QStringLiteral("N1"));
    ui->DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a table view the position arrives in viewport coordinates; mapping it from the view
    // itself would shift the menu by the size of the headers.
    connect(ui->DBGrid2, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu1->popup(ui->DBGrid2->viewport()->mapToGlobal(at));
    });
    connect(N1, &QAction::triggered, this, &TtpszForm::N1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TtpszForm::BitBtn1Click);
    connect(ui->DBGrid1, &QAbstractItemView::doubleClicked, this, &TtpszForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TtpszForm::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TtpszForm::BitBtn3Click);
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TtpszForm::Edit1Change);
}

TtpszForm::~TtpszForm() { delete ui; }

void TtpszForm::OpenLists() { OpenGoodsPicker(ui->DBGrid1, kGoodsWidths); }

void TtpszForm::PrepareAdd() {
    // Edit1's textChanged is wired to Edit1Change, so an ordinary clear would start a goods search
    // before the list has been opened.
    ClearSearchQuietly(ui->Edit1);
    ui->Edit2->clear();
    ui->Edit3->clear();
    ui->CurrencyEdit1->setValue(0);
    OpenLists();
    ReloadQueryGrid(ui->DBGrid2, kContentWidths);
    ui->Edit2->setEnabled(true);
    AddMode = true;
}

void TtpszForm::PrepareEdit() {
    Query& package = vexmorDMForm->ADODS_spxx;
    const QString code = package.field(QStringLiteral("项目编码")).asString();
    ClearSearchQuietly(ui->Edit1);
    ui->Edit2->setText(code);
    ui->Edit3->setText(package.field(QStringLiteral("项目名称")).asString());
    ui->CurrencyEdit1->setValue(package.field(QStringLiteral("预设单价")).asDouble());
    OpenLists();

    // Copies the saved contents into the staged list, so that adding and removing items leaves
    // [套票商品] alone until the save.
    StageSavedItems(vexmorDMForm->ADOQ_tpspxx, QStringLiteral("tpbh"), code);
    ReloadQueryGrid(ui->DBGrid2, kContentWidths);
    // The code identifies the package in both the delete and the update of the save, so it must
    // stay what it was when loaded.
    ui->Edit2->setEnabled(false);
    AddMode = false;
}

void TtpszForm::BitBtn1Click() {
    Query& goods = vexmorDMForm->ADODS_jcksp;
    if (!HasCurrentRow(goods)) return;
    const QString code = goods.field(QStringLiteral("项目编码")).asString();
    // An item can be staged once only. The comparison respects case, so "a1" and "A1" count as two
    // different codes.
    if (HoldsStagedCode(vexmorDMForm->ADODS_tmpjckxx, code, Qt::CaseSensitive)) {
        ShowPrompt(QStringLiteral("此商品项目已添加！"), PromptKind::Warning);
        return;
    }
    Query& item = vexmorDMForm->ADOQ_xmbmxx;
    // The lookup query is shared and takes the code as a parameter, so it is closed before the new
    // code is bound and closed again once the category is read.
    item.close();
    item.bindText(QStringLiteral("xmbm"), code);
    item.open();
    const QString category = item.field(QStringLiteral("项目类别")).asString();
    item.close();
    // A package may not contain another package, so its contents are always single goods items.
    if (category == kPackageCategory) {
        ShowPrompt(QStringLiteral("不能将套票项目再添加为套票！"), PromptKind::Warning);
        return;
    }
    StagePickedGoods(code);
    ReloadQueryGrid(ui->DBGrid2, kContentWidths);
}

void TtpszForm::N1Click() {
    Query& staged = vexmorDMForm->ADODS_tmpjckxx;
    if (!HasCurrentRow(staged)) return;
    if (!ShowPrompt(QStringLiteral("确定删除吗？"), PromptKind::Question, kDeleteCaption, this)) {
        return;
    }
    // Removes the item from the staged list only; a saved package keeps it until "保存", and
    // cancelling leaves it in.
    staged.deleteCurrent();
    ReloadQueryGrid(ui->DBGrid2, kContentWidths);
}

void TtpszForm::Edit1Change() { ShowGoodsMatching(ui->DBGrid1, ui->Edit1->text(), kGoodsWidths); }

void TtpszForm::BitBtn2Click() {
    const QString code = ui->Edit2->text().trimmed();
    if (code.isEmpty()) {
        ShowPrompt(QStringLiteral("套票编号不能为空！"), PromptKind::Error);
        ui->Edit2->setFocus();
        return;
    }
    const QString name = ui->Edit3->text().trimmed();
    if (name.isEmpty()) {
        ShowPrompt(QStringLiteral("套票名称不能为空！"), PromptKind::Error);
        ui->Edit3->setFocus();
        return;
    }
    // NotNegative still admits zero, which is why a zero price is refused separately below with
    // its own message.
    if (!AmountsAreValid({{ui->CurrencyEdit1, AmountSign::NotNegative}})) return;
    const double price = ui->CurrencyEdit1->value();
    if (MoneyEquals(price, 0)) {
        ShowPrompt(QStringLiteral("套票价格不能为零！"), PromptKind::Error);
        ui->CurrencyEdit1->setFocus();
        return;
    }
    Query& staged = vexmorDMForm->ADODS_tmpjckxx;
    if (staged.recordCount() == 0) {
        ShowPrompt(QStringLiteral("请添加套票所包含的项目！"), PromptKind::Warning);
        return;
    }
    // Checked for a new package only, since the code of an edited one is already in the goods
    // table.
    if (AddMode && GoodsCodeExists(code)) {
        ShowPrompt(QStringLiteral("该项目编码已存在！"), PromptKind::Warning);
        ui->Edit2->setFocus();
        return;
    }

    // The package row and its contents are replaced together: a failure on
    // the way leaves the package as it was, contents included.
    TransactionGuard guard(vexmorDMForm->mainADOC);
    // The contents are not compared with the old ones but removed and written again: with A and B
    // saved and B and C staged, A and B are deleted, then B and C inserted.
    if (!AddMode) {
        Query& contents =
            ChangeQuery(QStringLiteral("delete from [套票商品] where [套票编号]=:tpbh"));
        contents.bindText(QStringLiteral("tpbh"), code);
        contents.exec();
    }
    // The update leaves [当前库存] and [销售总数] out, so an edited package keeps its stock and sales
    // total, while a new one starts both at 0. The other fixed values are set again on every save.
    Query& change = ChangeQuery(
        AddMode
            ? QStringLiteral(
                  "insert into [商品信息] ([项目编码],[项目类别],[项目名称],[单位],[单位成本],"
                  "[计费方式],[预设单价],[当前库存],[进货标记],[允许兑换],[兑换积分],[销售总数],"
                  "[报警库存],[免门票],[不打折],[不最低消费]) values (:xmbm,:xmlb,:xmmc,'次',0,"
                  "'预设单价',:ysdj,0,0,0,0,0,0,0,0,0)")
            : QStringLiteral(
                  "update [商品信息] set "
                  "[项目类别]=:xmlb,[项目名称]=:xmmc,[单位]='次',[单位成本]=0,"
                  "[计费方式]='预设单价',[预设单价]=:ysdj,[进货标记]=0,[允许兑换]=0,[兑换积分]=0,"
                  "[报警库存]=0,[免门票]=0,[不打折]=0,[不最低消费]=0 where [项目编码]=:xmbm"));
    change.bindText(QStringLiteral("xmbm"), code);
    change.bindText(QStringLiteral("xmlb"), kPackageCategory);
    change.bindText(QStringLiteral("xmmc"), name);
    change.bindDouble(QStringLiteral("ysdj"), price);
    change.exec();

    // The returned reference is not needed: ChangeQuery hands out one shared query, so change now
    // holds this insert. For the same reason the package statement has to be executed before this
    // call.
    ChangeQuery(
        QStringLiteral("insert into [套票商品] ([套票编号],[项目编号],[项目名称],[单价]) values "
                       "(:tpbh,:xmbh,:xmmc,:dj)"));
    // The staged columns are read by position: 0 is the item's code, 1 its name and 2 its price,
    // so a change in the column order of ADODS_tmpjckxx must be followed here. Three staged rows
    // give three inserts, with the statement prepared once and bound anew each time.
    for (int row = 0; row < staged.recordCount(); ++row) {
        change.bindText(QStringLiteral("tpbh"), code);
        change.bind(QStringLiteral("xmbh"), staged.fieldAt(row, 0).value());
        change.bind(QStringLiteral("xmmc"), staged.fieldAt(row, 1).value());
        change.bind(QStringLiteral("dj"), staged.fieldAt(row, 2).value());
        change.exec();
    }
    change.close();
    guard.commit();

    // After the commit the staged list is finished with, and the goods list is reopened so that it
    // shows the new or changed package.
    staged.close();
    Query& goods = vexmorDMForm->ADODS_spxx;
    goods.close();
    goods.open();
    accept();
}

void TtpszForm::BitBtn3Click() { reject(); }

void TtpszForm::done(int result) {
    // accept and reject both end in done, so saving and cancelling share this clean-up; it comes
    // before the base call, which hides the dialog.
    CloseGoodsPicker();
    QDialog::done(result);
}
