#pragma once
// A yardstick made of exactly the statements ours ran: traced on our
// connection during one untimed run of ours (statement_trace.h), each with
// its bound values written into it and the rows it returned, and replayed
// through raw sqlite3 in one transaction, each result held as the data layer
// holds it (RawStatement::holdAll).
#include <QString>
#include <vector>

#include "bench/statement_trace.h"

class RawDatabase;

// Runs the statements in one transaction; empty when each returned the rows
// it returned for ours, else what differs.
QString Replay(RawDatabase& raw, const std::vector<TracedStatement>& statements);
