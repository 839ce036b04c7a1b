#include "core/current_operator.h"

namespace {

// Read and written on the user-interface thread only.
QString& OperatorNameStorage() {
    static QString name;
    return name;
}

}  // namespace

QString CurrentOperatorName() { return OperatorNameStorage(); }

void SetCurrentOperatorName(const QString& name) { OperatorNameStorage() = name; }
