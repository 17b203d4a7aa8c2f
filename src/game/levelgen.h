// Levels made to order: schemes in the style of the built-in levels (switches in the left column,
// gates in rows, mechanisms on the right), drawn from a seed, kept only when the solver finds
// their shortest solution in the range asked for and every gate in them matters.
#pragma once

#include "gates/logkinds.h"

#include <QList>
#include <QString>
#include <QStringList>

class TLogSchemeModel;

namespace levelgen {

constexpr int MinSwitches = 3;
constexpr int MaxSwitches = 8;

struct TGenOptions {
    quint32 Seed = 1;
    int Switches = 5;  // MinSwitches to MaxSwitches
    // The gate kinds a level may use; none of them gives plain switches only.
    QList<TLogElementKind> Kinds{leNot, leAnd, leOr};
    int MinMoves = 4;  // the shortest solution's length, at least and at most
    int MaxMoves = 10;
};

struct TGenResult {
    bool Ok = false;
    QString Error;         // why no level was made
    QStringList Lines;     // the scheme, its first line a comment naming the seed and the length
    QStringList Solution;  // a shortest solution
    int Attempts = 0;      // candidates drawn until one was kept
};

// The kinds of the scheme language by their keywords ("not,and,..."; "all" for every kind);
// false with the unknown word in error.
bool ParseKinds(const QString& list, QList<TLogElementKind>& kinds, QString& error);

// Why no level can be made for these options whatever the seed (switches out of range, no kind
// that gives current while all is off, an empty range of lengths); empty when one may be.
QString Refusal(const TGenOptions& options);

// A level for these options; the same options always give the same level.
TGenResult Generate(const TGenOptions& options);

// What spoils a generated level's look: the faults of schemelayout::Faults, crossings included,
// two switches less than 26 pixels apart, anything outside the play field, two mechanisms that
// overlap. One line each.
QStringList LayoutFaults(const TLogSchemeModel& scheme);

}  // namespace levelgen
