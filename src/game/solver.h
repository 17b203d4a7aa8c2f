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
#include <atomic>
#include <memory>

class TLogSchemeModel;

namespace gamesolver {

class TGameSession {
public:
    // Sets the scheme up as a level starts; throws what the set-up throws, after putting the
    // scheme line last reported into errorLine when given.
    explicit TGameSession(const QStringList& scheme, int* errorLine = nullptr);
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

    // The state at rest: everything that decides what later clicks do (every source value of
    // the network, every gate's memory, the switches, the mechanisms, the crystal's rank and
    // whether the level is over), packed into StateSize() bytes. Restoring it puts the session
    // back exactly there, as if the clicks that led to it had been played again.
    int StateSize() const { return FStateBytes; }
    void SaveState(quint8* to) const;
    void RestoreState(const quint8* from);
    QByteArray StateKey() const;

    // While set, settling ends as soon as the crystal starts a fall that breaks it, without
    // playing the crash and the restart.
    void SetStopAtCrash(bool on) { FStopAtCrash = on; }

    // {"crystal_level", "crashes", "solved", "mechanisms": [{"name", "order", "value", "extension"}]}
    QJsonObject GameJson() const;

private:
    TManualClock FClock;
    std::unique_ptr<TLogSchemeModel> FScheme;
    std::unique_ptr<TGameModel> FGame;
    bool FSolved = false;
    bool FStopAtCrash = false;
    int FStateBytes = 0;
};

enum class TSolveOutcome { Solved, Unsolvable, BudgetExhausted, Cancelled };

struct TSolveOptions {
    // Played first from the level's start, as the player clicked them: the state to solve from.
    QStringList startClicks;
    // At most this many distinct states are looked at (and at most about a million settings of
    // the network); beyond it the search gives up and says so. Enough for every state of the
    // game's largest levels, 20 switches and 20 mechanisms.
    int maxStates = 1 << 24;
    // Polled often; once set, the search ends soon with Cancelled.
    const std::atomic<bool>* cancel = nullptr;
};

struct TSolveResult {
    TSolveOutcome outcome = TSolveOutcome::Unsolvable;
    QStringList clicks;  // a shortest solving sequence of switch names, when Solved
    int states = 0;      // distinct states looked at
};

// Searches for the shortest click sequence that brings the crystal down onto the cushion
// without breaking it. A click that makes the scheme oscillate is a move the search skips.
// Throws EVentilonError when the scheme cannot be set up or a start click names no switch.
// Uses nothing shared: safe on a worker thread while the game runs.
TSolveResult SolveLevel(const QStringList& scheme, const TSolveOptions& options = {});

// For the scheme checker: sets the scheme up as a level and plays the clicks, each after
// everything has settled. A set-up or propagation error ends up in result (with the scheme line
// last reported); a name that is no switch is returned in unknown. Null only when the set-up failed.
std::unique_ptr<TGameSession> StartSession(const QStringList& scheme, const QStringList& clicks,
                                           schemecheck::TLoadResult& result, QString& unknown);
// The result as JSON: the clicks (null unless solved), and {"outcome", "states"} of the search.
QJsonValue SolutionJson(const TSolveResult& result);
QJsonObject SearchJson(const TSolveResult& result);
QString SolutionText(const TSolveResult& result);

}  // namespace gamesolver
