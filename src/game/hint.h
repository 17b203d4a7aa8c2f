// The hint: the next click of the shortest safe solution from where the player stands, found by
// the solver replaying the player's clicks of this level.
#pragma once

#include <QString>
#include <QStringList>

namespace gamehint {

enum class THintKind { Click, NoSolution, TooHard, Solved };

struct THint {
    THintKind Kind = THintKind::NoSolution;
    QString Switch;  // the switch to click, for Click
};

// At most this many states are searched for one hint; every built-in level needs far fewer.
constexpr int MaxStates = 200000;
// What a hint costs.
constexpr int Cost = 50;

// The next click from the state that scheme reaches after clicks (made since it was loaded).
THint NextClick(const QStringList& scheme, const QStringList& clicks);

// The notice for a hint that names no switch.
QString Notice(THintKind kind);

}  // namespace gamehint
