/*
 * Shows stocked goods with their quantity on hand, alarm level and stock value, marks those at or
 * below the level in red, and can print the list. Two things shape the list: the check box chooses
 * between two statements, and the category and keyword filter the rows already read. Both act on
 * one query in the shared data module, which the grid and the report also use. Prepare resets the
 * controls and opens the full list; closing the window releases the query.
 */
#include "inventory/stock_alarm_window.h"

#include <QCloseEvent>

#include "db/data_module.h"
#include "db/pick_list_fill.h"
#include "inventory/stock_view_reports.h"
#include "platform/data/query.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/query_grid.h"
#include "ui_stock_alarm_window.h"

namespace {

// One width for each of the eight selected columns. The category comes last and is hidden, but it
// must stay in both statements because the category filter works on it.
const QList<int> kWidths = {100, 160, 60, 100, 100, 80, 100, kHiddenColumn};
const QString kAllGoods = QStringLiteral(
    "select [项目编码],[项目名称],[单位],[当前库存],[报警库存],[单位成本],([当前库存]*[单位成本]) "
    "as [库存总额],[项目类别] from [商品信息] where [进货标记]<>0 order by [项目编码]");
// The same columns in the same order as above, so the widths and the report fit both lists. The
// test <= matches the red colouring below; change the two together.
const QString kAlarmGoods = QStringLiteral(
    "select [项目编码],[项目名称],[单位],[当前库存],[报警库存],[单位成本],([当前库存]*[单位成本]) "
    "as [库存总额],[项目类别] from [商品信息] where [进货标记]<>0 and [当前库存]<=[报警库存] "
    "order by [项目编码]");

}  // namespace

TkcbjForm::TkcbjForm(QWidget* parent) : QDialog(parent), ui(new Ui::TkcbjForm) {
    ui->setupUi(this);
    Query* goods = &vexmorDMForm->ADODS_kcbj;
    BindQueryGrid(ui->DBGrid1, goods);
    GridLook look;
    // A closed query or a row past the end yields an invalid QColor and no field is read. With an
    // alarm level of 5, a stock of 5 is red and a stock of 6 is black.
    look.rowTextColor = [goods](int row) {
        if (!goods->isOpen() || row >= goods->recordCount()) return QColor();
        const double onHand =
            goods->fieldAt(row, goods->fieldIndex(QStringLiteral("当前库存"))).asDouble();
        const double level =
            goods->fieldAt(row, goods->fieldIndex(QStringLiteral("报警库存"))).asDouble();
        return onHand <= level ? QColor(255, 0, 0) : QColor(Qt::black);
    };
    if (auto* delegate = qobject_cast<GridLookDelegate*>(ui->DBGrid1->itemDelegate())) {
        delegate->setLook(look);
    }
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TkcbjForm::BitBtn1Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TkcbjForm::BitBtn3Click);
    // activated fires only on the user's own choice, so filling the box in Prepare does not
    // filter; toggled also fires when code changes the check box.
    connect(ui->ComboBox1, &QComboBox::activated, this, &TkcbjForm::ComboBox1Change);
    connect(ui->CheckBox1, &QCheckBox::toggled, this, &TkcbjForm::CheckBox1Click);
}

TkcbjForm::~TkcbjForm() { delete ui; }

void TkcbjForm::Prepare() {
    ui->ComboBox1->clear();
    ui->ComboBox1->addItem(QStringLiteral("所有项目"));
    AppendFirstColumn(ui->ComboBox1,
                      QStringLiteral("select [商品类别] from [商品类别] order by rowid"));
    ui->ComboBox1->setCurrentIndex(0);
    ui->Edit1->clear();
    ui->CheckBox1->setChecked(false);
    // Clearing the box may have switched the statement: the full list comes last.
    OpenWith(false);
}

// Switching the list means another statement, so the query is closed, given its text and opened
// again, which also reads current stock figures.
void TkcbjForm::OpenWith(bool alarmOnly) {
    Query& goods = vexmorDMForm->ADODS_kcbj;
    goods.close();
    goods.setSql(alarmOnly ? kAlarmGoods : kAllGoods);
    goods.open();
    ReloadQueryGrid(ui->DBGrid1, kWidths);
}

void TkcbjForm::BitBtn1Click() {
    Query& goods = vexmorDMForm->ADODS_kcbj;
    goods.clearFilter();
    // A row must match both the category and the keyword. A typed keyword takes effect only here,
    // on the button or on a new category.
    goods.setFilter(ComboFilter(QStringLiteral("项目类别"), ui->ComboBox1) &&
                    KeywordFilter(QStringLiteral("项目名称"), ui->Edit1->text()));
    ReloadQueryGrid(ui->DBGrid1, kWidths);
}

void TkcbjForm::ComboBox1Change() { BitBtn1Click(); }

void TkcbjForm::CheckBox1Click() {
    // The keyword is dropped when the list switches, while the chosen category is kept and applied
    // to the newly opened rows.
    ui->Edit1->clear();
    OpenWith(ui->CheckBox1->isChecked());
    Query& goods = vexmorDMForm->ADODS_kcbj;
    goods.setFilter(ComboFilter(QStringLiteral("项目类别"), ui->ComboBox1));
    ReloadQueryGrid(ui->DBGrid1, kWidths);
}

// The report gets the same query that the grid shows, with the statement and filter now in force.
void TkcbjForm::BitBtn3Click() { KcbjreportForm->Preview(vexmorDMForm->ADODS_kcbj); }

void TkcbjForm::closeEvent(QCloseEvent* event) {
    // The query outlives the window, so its filter and rows are released here; the grid is
    // reloaded afterwards to drop the rows it was showing.
    vexmorDMForm->ADODS_kcbj.clearFilter();
    vexmorDMForm->ADODS_kcbj.close();
    ReloadQueryGrid(ui->DBGrid1);
    QDialog::closeEvent(event);
}
