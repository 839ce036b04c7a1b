#pragma once
#include <QString>
#include <utility>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/query.h"

// What every group of named datasets builds on: the data module's one
// connection, its two general-purpose queries and the list of named datasets
// that close() and the tests walk.
class DataModuleBase {
  public:
    DataModuleBase() = default;
    DataModuleBase(const DataModuleBase&) = delete;
    DataModuleBase& operator=(const DataModuleBase&) = delete;

    Connection mainADOC;

    // The general-purpose query and dataset: their text is replaced before
    // each use, and nobody relies on what they held before.
    Query ADOQ_change{mainADOC};
    Query ADODS_list{mainADOC};

    // Every named dataset and query with its name (not ADOQ_change and
    // ADODS_list, which have no statement of their own), in declaration order.
    const std::vector<std::pair<QString, Query*>>& namedQueries() const { return named_; }

    // Records a named dataset for namedQueries() and gives back its statement;
    // a name declared twice (in two groups) throws std::logic_error.
    QString registered(const char* name, Query* query, const char* statement);

  private:
    std::vector<std::pair<QString, Query*>> named_;
};

// A subsystem's named datasets, declared in its own file (db/datasets_*.h)
// with CLUB_DATASET, so adding one touches no other subsystem's list.
class DatasetGroup {
  protected:
    explicit DatasetGroup(DataModuleBase& module) : module_(module) {}
    DataModuleBase& module_;
};

// Declares the dataset `member` on the module's connection with its fixed
// statement text; the member's name is the name the windows and tests know.
#define CLUB_DATASET(member, statement) \
    Query member { module_.mainADOC, module_.registered(#member, &member, statement) }
