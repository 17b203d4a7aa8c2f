// A level played with no window on a clock advanced by hand, and the search for the shortest
// click sequence that brings the crystal down onto the cushion without breaking it.
#pragma once

#include "game/gamemodel.h"
#include "game/gametimer.h"

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>
#include <memory>
#include <optional>

class TLogSchemeModel;

namespace gamesolver {

class TGameSession {
public:
    // Sets the scheme up as a level starts; throws what the set-up throws.
    explicit TGameSession(const QStringList& scheme);
    ~TGameSession();
    TGameSession(const TGameSession&) = delete;
    TGameSession& operator=(const TGameSession&) = delete;

    // Lets everything settle, then clicks the switch named name (letter case ignored) and lets
    // that settle: arms arrived and the crystal at rest, restarted after a crash, or the level
    // over. False when no switch has that name.
    bool Click(const QString& name);
    void Settle();

    bool Solved() const { return FSolved; }
    int Crashes() const;
    TGameModel& Game() { return *FGame; }
    TLogSchemeModel& Scheme() { return *FScheme; }

    // Everything that decides what later clicks do: every value of the network, every gate's
    // outputs (its memory), the crystal's rank and whether the level is over.
    QByteArray StateKey() const;

    // {"crystal_level", "crashes", "solved", "mechanisms": [{"name", "order", "value", "extension"}]}
    QJsonObject GameJson() const;

private:
    TManualClock FClock;
    std::unique_ptr<TLogSchemeModel> FScheme;
    std::unique_ptr<TGameModel> FGame;
    bool FSolved = false;
};

// The shortest solving sequence of switch names, breadth first over the states; nullopt when
// none exists (or more than maxStates states would have to be looked at).
std::optional<QStringList> Solve(const QStringList& scheme, int maxStates = 20000);

}  // namespace gamesolver
