#pragma once
#include "db/dataset_group.h"

// The settlement windows' own datasets (those the front desk shares with
// settlement stay in datasets_frontdesk.h).
struct CashierDatasets : DatasetGroup {
    using DatasetGroup::DatasetGroup;
};
