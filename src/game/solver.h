// A level played with no window on a clock advanced by hand, and the search for the shortest
// click sequence that brings the crystal down onto the cushion without breaking it.
#pragma once

#include "game/gamemodel.h"
#include "game/gametimer.h"

#include "scheme/schemecheck.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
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

// For the scheme checker: sets the scheme up as a level and plays the clicks, each after
// everything has settled. A set-up or propagation error ends up in result (with the scheme line
// last reported); a name that is no switch is returned in unknown. Null only when the set-up failed.
std::unique_ptr<TGameSession> StartSession(const QStringList& scheme, const QStringList& clicks,
                                           schemecheck::TLoadResult& result, QString& unknown);
// The solution as JSON (an array of names, or null when there is none) and as a line of text.
QJsonValue SolutionJson(const std::optional<QStringList>& solution);
QString SolutionText(const std::optional<QStringList>& solution);

}  // namespace gamesolver
