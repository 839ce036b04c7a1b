#include "db/data_module.h"

#include <set>
#include <stdexcept>
#include <string>

#include "db/data_module_statements.h"

TvexmorDMForm* vexmorDMForm = nullptr;

TvexmorDMForm::TvexmorDMForm() {
    // Every statement of the table must belong to exactly one member, so a
    // misspelt registration cannot leave a statement without its dataset.
    std::set<QString> names;
    for (const auto& [name, query] : named_) names.insert(name);
    if (names.size() != named_.size() || names.size() != NamedStatements().size()) {
        std::string missing;
        for (const NamedStatement& s : NamedStatements()) {
            if (!names.count(QString::fromUtf8(s.name))) missing += std::string(" ") + s.name;
        }
        throw std::logic_error("data module statements and datasets disagree:" + missing);
    }
}

TvexmorDMForm::~TvexmorDMForm() = default;

QString TvexmorDMForm::registered(const char* name, Query* query) {
    named_.emplace_back(QString::fromUtf8(name), query);
    return QString::fromUtf8(NamedStatementText(name));
}

void TvexmorDMForm::open(const QString& path, const QString& key) { mainADOC.open(path, key); }

void TvexmorDMForm::close() {
    ADOQ_change.close();
    ADODS_list.close();
    for (const auto& [name, query] : named_) query->close();
    mainADOC.close();
}
