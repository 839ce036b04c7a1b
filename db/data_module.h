#pragma once
#include <QString>

#include "db/dataset_group.h"
#include "db/datasets_cashier.h"
#include "db/datasets_frontdesk.h"
#include "db/datasets_inventory.h"
#include "db/datasets_members.h"
#include "db/datasets_reports.h"
#include "db/datasets_settings.h"

// The shared data module: the one database connection and every dataset and
// query that the windows share. It has no behaviour of its own; windows
// close, bind, open, read and edit its datasets. Built once at start-up
// before any window; nothing is opened until open().
//
// Each subsystem declares its datasets in its own group (db/datasets_*.h);
// a new group is one more base here.
class TvexmorDMForm : public DataModuleBase,
                      public FrontdeskDatasets,
                      public CashierDatasets,
                      public SettingsDatasets,
                      public MembersDatasets,
                      public InventoryDatasets,
                      public ReportsDatasets {
  public:
    // Builds every named dataset and query on mainADOC; opens nothing.
    TvexmorDMForm();
    ~TvexmorDMForm();

    // Opens mainADOC on the database file with its key and adds the indexes
    // the file lacks (AddMissingIndexes); on failure the file stays closed.
    void open(const QString& path, const QString& key);
    // Closes every dataset, then the connection (restore and compaction swap
    // the file between close() and open()).
    void close();

  private:
    // The base every group registers with, built before the groups.
    DataModuleBase& base() { return *this; }
};

// The single instance; set by whoever creates the module (start-up, tests).
extern TvexmorDMForm* vexmorDMForm;
