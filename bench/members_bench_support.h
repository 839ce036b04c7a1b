#pragma once
// What the member window's and the SMS window's benchmarks share: the till's
// write between two openings, the members as a plain program holds them to
// filter, and the measuring of an opening beside the statements it ran.
#include <benchmark/benchmark.h>

#include <QString>
#include <functional>

class Connection;
class InMemoryGrid;
class RawDatabase;

// What the till writes of a member between two openings: its points.
void SettleForMember(Connection& connection, const QString& memberNumber);

// Every member, every column, in number order, in the grid of a plain Qt
// program that filters them in memory.
InMemoryGrid HeldMembers(RawDatabase& raw);

// Ours filters the rows its list holds (`search`), the yardstick the same
// members held by a plain program (`keep`); each must show `wanted`, which
// `listed` reads of ours. A target of 0 is none.
void MeasureSearch(benchmark::State& state, const std::function<void()>& search,
                   const std::function<qint64()>& listed, InMemoryGrid& held,
                   const std::function<bool(const QStringList&)>& keep, qint64 wanted,
                   double targetMs);

// One opening after another, the till writing one member before each, beside
// exactly the statements an opening runs (traced on `connection` in an
// untimed opening first), replayed through raw sqlite3. `check` tells what
// an opening shows wrong (empty when right). A target of 0 is none.
struct Openings {
    std::function<void()> open;
    std::function<void()> close;
    std::function<void()> betweenOpenings;
    std::function<QString()> check;
};
void MeasureOpenings(benchmark::State& state, Connection& connection, RawDatabase& raw,
                     const Openings& openings, double targetMs);
