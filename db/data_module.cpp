#include "db/data_module.h"

#include <stdexcept>
#include <string>

#include "db/database_indexes.h"

TvexmorDMForm* vexmorDMForm = nullptr;

QString DataModuleBase::registered(const char* name, Query* query, const char* statement) {
    const QString text = QString::fromUtf8(name);
    // Two groups may declare the same member name and still compile; the
    // windows would then reach only one of them.
    for (const auto& [known, q] : named_) {
        if (known == text) throw std::logic_error(std::string("dataset declared twice: ") + name);
    }
    named_.emplace_back(text, query);
    return QString::fromUtf8(statement);
}

TvexmorDMForm::TvexmorDMForm()
    : FrontdeskDatasets(base()),
      CashierDatasets(base()),
      SettingsDatasets(base()),
      MembersDatasets(base()),
      InventoryDatasets(base()),
      ReportsDatasets(base()) {}

TvexmorDMForm::~TvexmorDMForm() = default;

void TvexmorDMForm::open(const QString& path, const QString& key) {
    mainADOC.open(path, key);
    // A file made before an index joined the schema gets it now, so its
    // look-ups and reports are as fast as a new file's.
    try {
        AddMissingIndexes(mainADOC);
    } catch (...) {
        mainADOC.close();
        throw;
    }
}

void TvexmorDMForm::close() {
    ADOQ_change.close();
    ADODS_list.close();
    for (const auto& [name, query] : namedQueries()) query->close();
    mainADOC.close();
}
