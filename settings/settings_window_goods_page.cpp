// The page "商品项目设置": goods categories, goods items, ticket packages and
// commission rules.
#include "core/system_goods.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/connection.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "settings/commission_rules_dialog.h"
#include "settings/goods_category_dialog.h"
#include "settings/goods_item_dialog.h"
#include "settings/settings_window.h"
#include "settings/ticket_package_dialog.h"
#include "ui_settings_window.h"

// Connects the goods page and handles its categories, items, ticket packages and commission rules.
// The lists are two shared queries of vexmorDMForm, ADODS_splb for categories and ADODS_spxx for
// goods, and the current row of each is what an edit or deletion acts on. Add and edit follow one
// path: prepare the dialog, show it, lay the grid out again. Deletions first refuse system
// categories and items, then ask, then run in a transaction. A double click on a grid runs the
// same slot as its edit button.
void TxtszForm::ConnectGoodsPage() {
    connect(ui->ComboBox3, &QComboBox::activated, this, &TxtszForm::ComboBox3Change);
    connect(ui->BitBtn10, &QPushButton::clicked, this, &TxtszForm::BitBtn10Click);
    connect(ui->BitBtn11, &QPushButton::clicked, this, &TxtszForm::BitBtn11Click);
    connect(ui->DBGrid3, &QAbstractItemView::doubleClicked, this, &TxtszForm::BitBtn11Click);
    connect(ui->BitBtn12, &QPushButton::clicked, this, &TxtszForm::BitBtn12Click);
    connect(ui->BitBtn13, &QPushButton::clicked, this, &TxtszForm::BitBtn13Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TxtszForm::BitBtn1Click);
    connect(ui->BitBtn14, &QPushButton::clicked, this, &TxtszForm::BitBtn14Click);
    connect(ui->DBGrid4, &QAbstractItemView::doubleClicked, this, &TxtszForm::BitBtn14Click);
    connect(ui->BitBtn15, &QPushButton::clicked, this, &TxtszForm::BitBtn15Click);
    connect(ui->BitBtn17, &QPushButton::clicked, this, &TxtszForm::BitBtn17Click);
}

// The filter is set on the shared goods query itself, so it stays in force for the other handlers
// until the next choice. The activated signal comes from the user's choice only; setting the index
// by code does not filter.
void TxtszForm::ComboBox3Change() {
    vexmorDMForm->ADODS_spxx.setFilter(ComboFilter(QStringLiteral("项目类别"), ui->ComboBox3));
    LayoutGoodsGrid();
}

void TxtszForm::BitBtn10Click() {
    SplbForm->PrepareAdd();
    PrepareAndShow(SplbForm);
    LayoutGoodsCategoriesGrid();
}

// PrepareEdit takes no row as an argument, so the current row decides what is edited and must
// exist. The check also serves the double click, which arrives here too.
void TxtszForm::BitBtn11Click() {
    if (!HasCurrentRow(vexmorDMForm->ADODS_splb)) return;
    SplbForm->PrepareEdit();
    PrepareAndShow(SplbForm);
    LayoutGoodsCategoriesGrid();
}

// Both refusals come before the question, so the user is never asked to confirm a deletion that
// would then be refused.
void TxtszForm::BitBtn12Click() {
    Query& categories = vexmorDMForm->ADODS_splb;
    if (!HasCurrentRow(categories)) return;
    // Read once while the row still exists; the two checks and the delete statement all work with
    // this value.
    const QString category = categories.field(QStringLiteral("商品类别")).asString();
    if (IsSystemCategory(category)) {
        ShowPrompt(kSystemCategoryRefusal, PromptKind::Warning);
        return;
    }
    // The entry ticket and the bath-fee items never go with a category, even
    // when an edit has moved one of them into it.
    if (CategoryHoldsSystemItem(category)) {
        ShowPrompt(kSystemItemRefusal, PromptKind::Warning);
        return;
    }
    if (!ShowPrompt(
            QStringLiteral("删除此商品类型将连同属于此商品类型的商品全部删除！真的要删除？"),
            PromptKind::Question, kDeleteCaption, this)) {
        return;
    }
    {
        // The items and their category go together or not at all.
        TransactionGuard guard(vexmorDMForm->mainADOC);
        // Deletes by category name in the table, so items that the ComboBox3 filter keeps out of
        // the grid go as well.
        Query& change =
            ChangeQuery(QStringLiteral("delete from [商品信息] where [项目类别]=:xmlb"));
        change.bindText(QStringLiteral("xmlb"), category);
        change.exec();
        change.close();
        categories.deleteCurrent();
        guard.commit();
    }
    LayoutGoodsCategoriesGrid();
    // The items were removed by a separate statement, behind the back of this open query, so it
    // must be reopened or the grid would still list them. The category went through its own query
    // with deleteCurrent.
    Query& goods = vexmorDMForm->ADODS_spxx;
    goods.close();
    goods.open();
    LayoutGoodsGrid();
}

void TxtszForm::BitBtn13Click() {
    SpszForm->PrepareAdd();
    PrepareAndShow(SpszForm);
    LayoutGoodsGrid();
}

void TxtszForm::BitBtn1Click() {
    TpszForm->PrepareAdd();
    PrepareAndShow(TpszForm);
    LayoutGoodsGrid();
}

// The category of the row chooses the dialog: a row whose [项目类别] equals kPackageCategory opens
// TpszForm, and every other row opens SpszForm.
void TxtszForm::BitBtn14Click() {
    Query& goods = vexmorDMForm->ADODS_spxx;
    if (!HasCurrentRow(goods)) return;
    if (goods.field(QStringLiteral("项目类别")).asString() == kPackageCategory) {
        TpszForm->PrepareEdit();
        PrepareAndShow(TpszForm);
    } else {
        SpszForm->PrepareEdit();
        PrepareAndShow(SpszForm);
    }
    LayoutGoodsGrid();
}

// Works on the code of the current row: a system item is refused by its code, whatever category it
// stands in.
void TxtszForm::BitBtn15Click() {
    Query& goods = vexmorDMForm->ADODS_spxx;
    if (!HasCurrentRow(goods)) return;
    const QString code = goods.field(QStringLiteral("项目编码")).asString();
    if (IsSystemItemCode(code)) {
        ShowPrompt(kSystemItemRefusal, PromptKind::Warning);
        return;
    }
    if (!ShowPrompt(QStringLiteral("确定删除该商品信息吗？"), PromptKind::Question, kDeleteCaption,
                    this)) {
        return;
    }
    {
        // A package and its contents go together or not at all.
        TransactionGuard guard(vexmorDMForm->mainADOC);
        // The contents in [套票商品] refer to the package by its item code. The category is tested and
        // the contents removed before deleteCurrent, while the row can still be read.
        if (goods.field(QStringLiteral("项目类别")).asString() == kPackageCategory) {
            Query& change =
                ChangeQuery(QStringLiteral("delete from [套票商品] where [套票编号]=:tpbh"));
            change.bindText(QStringLiteral("tpbh"), code);
            change.exec();
            change.close();
        }
        goods.deleteCurrent();
        guard.commit();
    }
    LayoutGoodsGrid();
}

// PrepareForCurrentItem decides whether there is anything to show; when it returns false, no
// window opens.
void TxtszForm::BitBtn17Click() {
    if (!TcszForm->PrepareForCurrentItem()) return;
    PrepareAndShow(TcszForm);
}
