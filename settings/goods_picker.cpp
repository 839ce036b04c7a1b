/*
 * Runs the goods list and the working list shared by several editors. OpenGoodsPicker comes first
 * because it empties the working list; StageSavedItems and StagePickedGoods then append to it, and
 * CloseGoodsPicker ends the session. Everything is held in queries of vexmorDMForm, so two editors
 * cannot use the lists at the same time.
 */
#include "settings/goods_picker.h"

#include <QLineEdit>

#include "core/scratch_table.h"
#include "db/data_module.h"
#include "platform/data/connection.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/query_grid.h"

void ClearSearchQuietly(QLineEdit* search) {
    search->blockSignals(true);
    search->clear();
    // Lifted unconditionally, so signals are on afterwards even if the caller had blocked them.
    search->blockSignals(false);
}

void OpenGoodsPicker(QTableView* goodsGrid, const QList<int>& goodsWidths) {
    Query& goods = vexmorDMForm->ADODS_jcksp;
    goods.close();
    goods.clearFilter();
    goods.open();
    ReloadQueryGrid(goodsGrid, goodsWidths);
    ResetScratchTable(QStringLiteral("临时计次卡信息"), vexmorDMForm->ADODS_tmpjckxx);
}

void ShowGoodsMatching(QTableView* goodsGrid, const QString& text, const QList<int>& goodsWidths) {
    vexmorDMForm->ADODS_jcksp.setFilter(
        CodeOrNameFilter(QStringLiteral("项目编码"), QStringLiteral("项目名称"), text));
    ReloadQueryGrid(goodsGrid, goodsWidths);
}

void StageSavedItems(Query& items, const QString& parameter, const QString& code) {
    items.close();
    items.bindText(parameter, code);
    items.open();
    Query& staged = vexmorDMForm->ADODS_tmpjckxx;
    {
        TransactionGuard guard(vexmorDMForm->mainADOC);
        for (items.first(); !items.eof(); items.next()) {
            // Saved items call the code [项目编号], the goods list [项目编码]. Either way it goes into
            // column 0, the one HoldsStagedCode compares.
            staged.appendRow({items.field(QStringLiteral("项目编号")).value(),
                              items.field(QStringLiteral("项目名称")).value(),
                              items.field(QStringLiteral("单价")).value()});
        }
        guard.commit();
    }
    items.close();
    staged.first();
}

bool HoldsStagedCode(const Query& staged, const QString& code, Qt::CaseSensitivity sensitivity) {
    for (int row = 0; row < staged.recordCount(); ++row) {
        if (staged.fieldAt(row, 0).asString().compare(code, sensitivity) == 0) return true;
    }
    return false;
}

// Makes no checks: the caller must make sure that there is a current row and that the code is not
// staged yet.
void StagePickedGoods(const QString& code) {
    Query& goods = vexmorDMForm->ADODS_jcksp;
    vexmorDMForm->ADODS_tmpjckxx.appendRow({code, goods.field(QStringLiteral("项目名称")).value(),
                                            goods.field(QStringLiteral("单价")).value()});
}

void CloseGoodsPicker() {
    Query& goods = vexmorDMForm->ADODS_jcksp;
    goods.clearFilter();
    goods.close();
    vexmorDMForm->ADODS_tmpjckxx.close();
}
