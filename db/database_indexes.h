#pragma once
#include <QStringList>

class Connection;

// The names of the indexes IndexesScript() creates, in its order.
QStringList IndexNames();

// Adds to the open database every index of IndexesScript() it lacks (a file
// made before they were part of the schema), all in one transaction; touches
// nothing when none is missing. A failure leaves the file as it was and
// throws DatabaseError.
void AddMissingIndexes(Connection& connection);
