#include "platform/data/reopen_after_write.h"

#include <QtGlobal>

#include "platform/data/database_error.h"
#include "platform/data/query.h"

ReopenAfterWrite::ReopenAfterWrite(std::initializer_list<Query*> lists) {
    for (Query* list : lists) {
        if (!list) continue;
        list->close();
        lists_.push_back(list);
    }
}

ReopenAfterWrite::~ReopenAfterWrite() {
    if (reopened_) return;
    // Left by the failed write's exception: that is what gets reported; a
    // list that cannot be reopened as well stays closed.
    for (Query* list : lists_) {
        try {
            list->open();
        } catch (const DatabaseError& e) {
            qWarning("A list could not be reopened after a failed save: %s", e.what());
        }
    }
}

void ReopenAfterWrite::reopen() {
    reopened_ = true;
    for (Query* list : lists_) list->open();
}
