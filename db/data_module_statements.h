#pragma once
#include <span>

// The fixed statement text of every named dataset and query of the shared
// data module, under the name the windows know it by.
struct NamedStatement {
    const char* name;
    const char* sql;
};

std::span<const NamedStatement> NamedStatements();

// The text of the statement called `name`; throws std::out_of_range for a
// name that has none.
const char* NamedStatementText(const char* name);
