/*
 * Runs the page that lists unit types and units and opens the dialogs that change them. Prepare
 * opens both lists and must run before the buttons are of use; CloseLists undoes it. Each button
 * handler first checks the settings right, then acts on the current row of the shared queries or
 * prepares a dialog and shows it, and ends in ReloadLists. Deletions are done here directly, each
 * in one transaction that also covers the goods data belonging to the rooms, with the board
 * updated after the commit.
 */
#include "settings/unit_settings_page.h"

#include "core/board_link.h"
#include "core/room_goods.h"
#include "core/system_goods.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "settings/prepare_settings_window.h"
#include "settings/settings_grid_widths.h"
#include "settings/unit_batch_dialog.h"
#include "settings/unit_dialog.h"
#include "settings/unit_type_dialog.h"
#include "settings/unit_type_entries.h"
#include "ui_unit_settings_page.h"

namespace {

const QString kOccupied = QStringLiteral("占用");
const QString kReserved = QStringLiteral("预订");

// Units in these two states can be neither changed nor deleted. The query in BitBtn4Click spells
// out the same two states, so a new blocking state has to be added in both places.
bool InUse(const QString& state) { return state == kOccupied || state == kReserved; }

// Each pair is a parameter name without its colon, then the text bound to it.
void RunChange(const QString& sql, const QList<std::pair<QString, QString>>& texts) {
    Query& change = ChangeQuery(sql);
    for (const auto& [name, value] : texts) change.bindText(name, value);
    change.exec();
    change.close();
}

}  // namespace

UnitSettingsPage::UnitSettingsPage(QWidget* parent)
    : QWidget(parent), ui(new Ui::UnitSettingsPage) {
    ui->setupUi(this);
    // The dialogs are built once and reused, so every opening needs a Prepare call first to
    // replace what the last use left in the fields. The page is their parent and destroys them.
    FjlxForm = new TfjlxForm(this);
    SpfjForm = new TspfjForm(this);
    PlspfjForm = new TplspfjForm(this);
    BindQueryGrid(ui->DBGrid1, &vexmorDMForm->ADODS_fjlx);
    BindQueryGrid(ui->DBGrid2, &vexmorDMForm->ADODS_spfj);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &UnitSettingsPage::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &UnitSettingsPage::BitBtn3Click);
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &UnitSettingsPage::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &UnitSettingsPage::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &UnitSettingsPage::BitBtn5Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &UnitSettingsPage::BitBtn6Click);
    connect(ui->BitBtn7, &QPushButton::clicked, this, &UnitSettingsPage::BitBtn7Click);
    connect(ui->DBGrid2, &QTableView::doubleClicked, this, &UnitSettingsPage::BitBtn7Click);
    connect(ui->BitBtn8, &QPushButton::clicked, this, &UnitSettingsPage::BitBtn8Click);
    // The activated signal comes only from a choice by the user, so refilling the box in Prepare
    // does not run the filter.
    connect(ui->ComboBox2, &QComboBox::activated, this, &UnitSettingsPage::ComboBox2Change);
}

UnitSettingsPage::~UnitSettingsPage() { delete ui; }

void UnitSettingsPage::Prepare() {
    Query& types = vexmorDMForm->ADODS_fjlx;
    // Closing and opening again makes the query read the table afresh.
    types.close();
    types.open();
    ReloadQueryGrid(ui->DBGrid1, settings_grid::kUnitTypes);

    ui->ComboBox2->clear();
    // This entry carries no type data, so ChosenUnitType returns nothing for it and
    // ComboBox2Change shows all units.
    ui->ComboBox2->addItem(QStringLiteral("所有包间"));
    AppendUnitTypeEntries(ui->ComboBox2);
    ui->ComboBox2->setCurrentIndex(0);

    Query& units = vexmorDMForm->ADODS_spfj;
    units.close();
    // The filter goes together with the choice in ComboBox2, which was just set back to its first
    // entry; otherwise the list and the box would disagree.
    units.clearFilter();
    units.open();
    ReloadQueryGrid(ui->DBGrid2, settings_grid::kUnits);
}

void UnitSettingsPage::CloseLists() {
    vexmorDMForm->ADODS_fjlx.close();
    vexmorDMForm->ADODS_spfj.clearFilter();
    vexmorDMForm->ADODS_spfj.close();
    ReloadQueryGrid(ui->DBGrid1);
    ReloadQueryGrid(ui->DBGrid2);
}

void UnitSettingsPage::ReloadLists() {
    ReloadQueryGrid(ui->DBGrid1, settings_grid::kUnitTypes);
    ReloadQueryGrid(ui->DBGrid2, settings_grid::kUnits);
    // The goods page's lists, which a room type or a room changes.
    ReloadWindowGrid(this, QStringLiteral("DBGrid3"), settings_grid::kGoodsCategories);
    ReloadWindowGrid(this, QStringLiteral("DBGrid4"), settings_grid::kGoods);
}

void UnitSettingsPage::BitBtn2Click() {
    if (!CheckSystemSettingsRight()) return;
    FjlxForm->PrepareAdd();
    PrepareAndShow(FjlxForm);
    ReloadLists();
}

void UnitSettingsPage::BitBtn3Click() {
    if (!CheckSystemSettingsRight()) return;
    Query& types = vexmorDMForm->ADODS_fjlx;
    if (!HasCurrentRow(types)) return;
    // Only the key is taken from the list; the dialog reads the row itself from the table.
    FjlxForm->PrepareEdit(types.field(QStringLiteral("编号")).asInt());
    PrepareAndShow(FjlxForm);
    ReloadLists();
}

void UnitSettingsPage::BitBtn4Click() {
    if (!CheckSystemSettingsRight()) return;
    Query& types = vexmorDMForm->ADODS_fjlx;
    if (!HasCurrentRow(types)) return;
    // Name, nature and kind are taken now because the current row is deleted further down, while
    // the statements and the category test need them.
    const QString name = types.field(QStringLiteral("项目名称")).asString();
    const QString nature = types.field(QStringLiteral("项目性质")).asString();
    const QString kind = UnitTypeKind(name, nature);

    // The table is searched rather than the unit list, which may be filtered to another type. One
    // occupied or reserved unit is enough to refuse: a type with twenty rooms, one of them '预订',
    // stays.
    Query& inUse = ChangeQuery(
        QStringLiteral("select [ID] from [手牌房间] where [性质]=:xz and [名称]=:mc and "
                       "([状态]='占用' or [状态]='预订')"));
    inUse.bindText(QStringLiteral("xz"), nature);
    inUse.bindText(QStringLiteral("mc"), name);
    if (OpenFindsRow(inUse)) {
        ShowPrompt(QStringLiteral("此包间类型正在使用，不能删除！"), PromptKind::Warning);
        return;
    }
    if (!ShowPrompt(
            QStringLiteral("删除此包间类型将连同属于此包间类型的手牌及商品全部删除！真的要删除？"),
            PromptKind::Question, kDeleteCaption)) {
        return;
    }

    Query& units = vexmorDMForm->ADODS_spfj;
    Query& categories = vexmorDMForm->ADODS_splb;
    Query& goods = vexmorDMForm->ADODS_spxx;
    // The three lists whose tables lose rows are closed during the deletion and opened again after
    // it. The types list stays open, since deleteCurrent needs its current row.
    units.close();
    categories.close();
    goods.close();
    {
        TransactionGuard guard(vexmorDMForm->mainADOC);
        // Both name and nature must match. Of two wristband types that share a name, one '男' and
        // one '女', deleting the first leaves the units of the second.
        RunChange(QStringLiteral("delete from [手牌房间] where [性质]=:xz and [名称]=:mc"),
                  {{QStringLiteral("xz"), nature}, {QStringLiteral("mc"), name}});
        // The goods category, its items and their commission rules were made
        // for a room type's rooms; a wristband type has none, and a category
        // that comes with the system is never the type's own.
        if (kind == kRoomKind && !IsSystemCategory(name)) {
            RunChange(QStringLiteral("delete from [提成设置] where [项目类别]=:xmlb"),
                      {{QStringLiteral("xmlb"), name}});
            RunChange(QStringLiteral("delete from [商品类别] where [商品类别]=:xmlb"),
                      {{QStringLiteral("xmlb"), name}});
            // Items with these three codes stay even when they are filed under the deleted
            // category.
            RunChange(QStringLiteral("delete from [商品信息] where [项目类别]=:xmlb and "
                                     "[项目编码] not in ('001','002','003')"),
                      {{QStringLiteral("xmlb"), name}});
        }
        types.deleteCurrent();
        // A whole type disappears, so the board is rebuilt and not just one tab refreshed, and
        // only once the deletion is committed.
        guard.afterCommit(RebuildBoardIfLinked);
        guard.commit();
    }
    units.open();
    categories.open();
    goods.open();
    ReloadLists();
}

void UnitSettingsPage::BitBtn5Click() {
    if (!CheckSystemSettingsRight()) return;
    SpfjForm->PrepareAdd();
    PrepareAndShow(SpfjForm);
    ReloadLists();
}

void UnitSettingsPage::BitBtn6Click() {
    if (!CheckSystemSettingsRight()) return;
    PlspfjForm->PrepareAdd();
    PrepareAndShow(PlspfjForm);
    ReloadLists();
}

void UnitSettingsPage::BitBtn7Click() {
    if (!CheckSystemSettingsRight()) return;
    Query& units = vexmorDMForm->ADODS_spfj;
    if (!HasCurrentRow(units)) return;
    if (InUse(units.field(QStringLiteral("状态")).asString())) {
        ShowPrompt(QStringLiteral("此手牌正在使用，不能修改！"), PromptKind::Warning);
        return;
    }
    SpfjForm->PrepareEdit();
    PrepareAndShow(SpfjForm);
    ReloadLists();
}

void UnitSettingsPage::BitBtn8Click() {
    if (!CheckSystemSettingsRight()) return;
    Query& units = vexmorDMForm->ADODS_spfj;
    if (!HasCurrentRow(units)) return;
    if (InUse(units.field(QStringLiteral("状态")).asString())) {
        ShowPrompt(QStringLiteral("此手牌正在使用，不能删除！"), PromptKind::Warning);
        return;
    }
    if (!ShowPrompt(QStringLiteral("删除后将不能恢复，真的要删除？"), PromptKind::Question)) return;

    // Everything that identifies the unit is read before deleteCurrent removes the row, including
    // its kind, which is looked up in the types table and decides whether goods are involved.
    const QString number = units.field(QStringLiteral("编号")).asString();
    const QString name = units.field(QStringLiteral("名称")).asString();
    const QString nature = units.field(QStringLiteral("性质")).asString();
    const UnitTypeKey type{name, nature, UnitTypeKind(name, nature)};
    Query& goods = vexmorDMForm->ADODS_spxx;
    {
        TransactionGuard guard(vexmorDMForm->mainADOC);
        // Only a room has a goods item, so for a wristband the goods list is neither closed here
        // nor reopened below.
        if (type.isRoomType()) {
            goods.close();
            DeleteRoomGoodsItem(number, name);
        }
        units.deleteCurrent();
        guard.afterCommit([type] { RefreshBoardTabIfShown(type); });
        guard.commit();
    }
    if (type.isRoomType()) goods.open();
    ReloadLists();
}

void UnitSettingsPage::ComboBox2Change() {
    Query& units = vexmorDMForm->ADODS_spfj;
    const std::optional<UnitTypeKey> type = ChosenUnitType(ui->ComboBox2);
    // Index 0 stands for all units and -1 for no choice; both remove the filter. Any other entry
    // filters by name and nature together, because wristband types may differ in nature alone.
    if (ui->ComboBox2->currentIndex() <= 0 || !type) {
        units.clearFilter();
    } else {
        units.setFilter(ListFilter::equals(QStringLiteral("名称"), type->name) &&
                        ListFilter::equals(QStringLiteral("性质"), type->nature));
    }
    ReloadQueryGrid(ui->DBGrid2, settings_grid::kUnits);
}
