#include "game/solver.h"

#include "scheme/schemecheck.h"
#include "scheme/schememodel.h"

#include "platform/errors.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <algorithm>
#include <cstring>
#include <queue>
#include <vector>

namespace gamesolver {

namespace {
// Longer than any fall, arm travel and crash animation together.
constexpr qint64 SettleLimitMs = 600000;
}  // namespace

TGameSession::TGameSession(const QStringList& scheme, int* errorLine)
{
    FScheme = std::make_unique<TLogSchemeModel>();
    schemecheck::ApplyGameSettings(*FScheme);
    FGame = std::make_unique<TGameModel>(*FScheme, FClock);
    FGame->AnimFlag = false;
    FGame->SetSchemeText = [this](const QStringList& lines) { FScheme->SetScheme(lines); };
    FGame->LevelSolvedHandler = [this] { FSolved = true; };
    // A broken crystal restarts the level; the game is never lost here.
    FGame->SetSpareCrystals(1 << 30);
    try {
        FGame->LoadScheme(scheme, true);
    } catch (...) {
        if (errorLine)
            *errorLine = FGame->CurrentSchemeLine();
        throw;
    }
    int bits = TPipeNetwork::MaxValues + FGame->SwitchCount() + FGame->MechanismCount() + 8 + 1;
    for (int g = 0; g < FScheme->LogElementCount(); ++g)
        bits += FScheme->LogElement(g)->StateBits();
    FStateBytes = (bits + 7) / 8;
}

TGameSession::~TGameSession()
{
    FGame.reset();
}

int TGameSession::Crashes() const
{
    return FGame->CrashCount();
}

void TGameSession::Settle()
{
    FClock.RunUntil(
        [this] {
            if (FStopAtCrash && FGame->Crashed())
                return true;
            if (FGame->Falling())
                return false;
            for (int i = 0; i < TGameModel::MaxInOuts; ++i)
                if (FGame->MechanismTimer(i).Enabled())
                    return false;
            return true;
        },
        SettleLimitMs);
}

bool TGameSession::Click(const QString& name)
{
    Settle();
    for (int i = 0; i < FGame->SwitchCount(); ++i) {
        if (FGame->Switches(i).Name.compare(name, Qt::CaseInsensitive) == 0) {
            FGame->ClickSwitch(i);
            Settle();
            return true;
        }
    }
    return false;
}

namespace {

// Bits written and read in order, least significant first.
class TBitWriter {
public:
    explicit TBitWriter(quint8* to) : FTo(to) {}
    void Put(quint32 value, int bits)
    {
        for (int i = 0; i < bits; ++i, ++FBit) {
            if (FBit % 8 == 0)
                FTo[FBit / 8] = 0;
            FTo[FBit / 8] |= quint8(((value >> i) & 1u) << (FBit % 8));
        }
    }

private:
    quint8* FTo;
    int FBit = 0;
};

class TBitReader {
public:
    explicit TBitReader(const quint8* from) : FFrom(from) {}
    quint32 Get(int bits)
    {
        quint32 v = 0;
        for (int i = 0; i < bits; ++i, ++FBit)
            v |= quint32((FFrom[FBit / 8] >> (FBit % 8)) & 1u) << i;
        return v;
    }

private:
    const quint8* FFrom;
    int FBit = 0;
};

}  // namespace

void TGameSession::SaveState(quint8* to) const
{
    TBitWriter w(to);
    for (bool v : FScheme->SourceValues())
        w.Put(v, 1);
    for (int g = 0; g < FScheme->LogElementCount(); ++g) {
        const TLogGate* gate = FScheme->LogElement(g);
        w.Put(gate->State(), gate->StateBits());
    }
    const TRestState rest = FGame->RestState();
    w.Put(rest.Switches, FGame->SwitchCount());
    w.Put(rest.Mechanisms, FGame->MechanismCount());
    w.Put(quint32(rest.CrystalLevel), 8);
    w.Put(FSolved, 1);
}

void TGameSession::RestoreState(const quint8* from)
{
    TBitReader r(from);
    std::array<bool, TPipeNetwork::MaxValues> values;
    for (bool& v : values)
        v = r.Get(1) != 0;
    FScheme->RestoreSourceValues(values);
    for (int g = 0; g < FScheme->LogElementCount(); ++g) {
        TLogGate* gate = FScheme->LogElement(g);
        gate->RestoreState(r.Get(gate->StateBits()));
    }
    TRestState rest;
    rest.Switches = r.Get(FGame->SwitchCount());
    rest.Mechanisms = r.Get(FGame->MechanismCount());
    rest.CrystalLevel = int(r.Get(8));
    FGame->RestoreRestState(rest);
    FSolved = r.Get(1) != 0;
}

QByteArray TGameSession::StateKey() const
{
    QByteArray key(FStateBytes, '\0');
    SaveState(reinterpret_cast<quint8*>(key.data()));
    return key;
}

QJsonObject TGameSession::GameJson() const
{
    QJsonArray mechanisms;
    for (int i = 0; i < FGame->MechanismCount(); ++i) {
        const TInOut& m = FGame->Mechanisms(i);
        mechanisms.append(
            QJsonObject{{"name", m.Name}, {"order", m.Order}, {"value", m.Value}, {"extension", m.Extension}});
    }
    return QJsonObject{{"crystal_level", FGame->CrystalLevel()},
                       {"crashes", FGame->CrashCount()},
                       {"solved", FSolved},
                       {"mechanisms", mechanisms}};
}

namespace {

bool Cancelled(const TSolveOptions& options)
{
    return options.cancel && options.cancel->load(std::memory_order_relaxed);
}

// The player's click as the game takes it: an error of the propagation is shown there and
// play goes on from wherever the values got to.
void PlayClick(TGameSession& s, const QString& name)
{
    try {
        if (!s.Click(name))
            throw EVentilonError(FormatMsg(QCoreApplication::translate("Solver", "Нет переключателя '%s'"), name));
    } catch (const EPipesError&) {
    }
    s.Settle();
}

// The states seen, each stored once as its packed bytes in one arena, found again through an
// open-addressing table of their numbers.
class TStateTable {
public:
    explicit TStateTable(int size) : FSize(size_t(size)) { FSlots.assign(1024, Empty); }

    int Count() const { return int(FLevel.size()); }
    const quint8* Bytes(int i) const { return FArena.data() + size_t(i) * FSize; }

    // The number of the state with these bytes, or -1.
    int Find(const quint8* bytes) const
    {
        for (size_t slot = Hash(bytes) & (FSlots.size() - 1);; slot = (slot + 1) & (FSlots.size() - 1)) {
            const quint32 i = FSlots[slot];
            if (i == Empty)
                return -1;
            if (std::memcmp(Bytes(int(i)), bytes, FSize) == 0)
                return int(i);
        }
    }

    int Add(const quint8* bytes, int level, int parent, int move, int depth)
    {
        const int i = Count();
        FArena.insert(FArena.end(), bytes, bytes + FSize);
        FLevel.push_back(quint8(level));
        FParent.push_back(parent);
        FMove.push_back(quint8(move));
        FDepth.push_back(depth);
        if (size_t(Count()) * 2 > FSlots.size())
            Grow();
        else
            Place(i);
        return i;
    }

    int Level(int i) const { return FLevel[size_t(i)]; }
    int Depth(int i) const { return FDepth[size_t(i)]; }
    void Reach(int i, int parent, int move, int depth)
    {
        FParent[size_t(i)] = parent;
        FMove[size_t(i)] = quint8(move);
        FDepth[size_t(i)] = depth;
    }
    // The moves from the start to state i.
    std::vector<int> Path(int i) const
    {
        std::vector<int> moves;
        for (; FParent[size_t(i)] >= 0; i = FParent[size_t(i)])
            moves.push_back(FMove[size_t(i)]);
        std::reverse(moves.begin(), moves.end());
        return moves;
    }

private:
    static constexpr quint32 Empty = 0xffffffffu;
    size_t Hash(const quint8* bytes) const { return qHashBits(bytes, FSize); }
    void Place(int i)
    {
        size_t slot = Hash(Bytes(i)) & (FSlots.size() - 1);
        while (FSlots[slot] != Empty)
            slot = (slot + 1) & (FSlots.size() - 1);
        FSlots[slot] = quint32(i);
    }
    void Grow()
    {
        FSlots.assign(FSlots.size() * 2, Empty);
        for (int i = 0; i < Count(); ++i)
            Place(i);
    }

    size_t FSize;
    std::vector<quint8> FArena;
    std::vector<quint8> FLevel;
    std::vector<int> FParent;
    std::vector<quint8> FMove;
    std::vector<int> FDepth;
    std::vector<quint32> FSlots;
};

struct TOpen {
    int F;
    int Depth;
    quint32 Order;
    int State;
    // The queue's top is the lowest estimate, the deepest among equals, then the first made.
    bool operator<(const TOpen& o) const
    {
        if (F != o.F)
            return F > o.F;
        if (Depth != o.Depth)
            return Depth < o.Depth;
        return Order > o.Order;
    }
};

// Thrown when a click lowered the crystal by more than one platform without breaking it, which
// the estimate takes to be impossible; the search then starts again without the estimate.
struct TEstimateBroken {};

TSolveResult Search(TGameSession& session, const QStringList& names, const TSolveOptions& options, bool estimate)
{
    TSolveResult result;
    const int size = session.StateSize();
    const int mechanisms = session.Game().MechanismCount();
    // No click brings the crystal down more than one platform, and one that is not the last
    // leaves the level unsolved: so at least this many clicks are still to come. It never
    // overestimates and falls by at most one a click, so the first solution found is shortest.
    const auto toGo = [&](int level) { return estimate ? std::max(1, mechanisms - level) : 1; };

    std::vector<quint8> start(static_cast<size_t>(size)), next(static_cast<size_t>(size));
    session.SaveState(start.data());
    TStateTable states(size);
    states.Add(start.data(), session.Game().CrystalLevel(), -1, 0, 0);
    std::priority_queue<TOpen> open;
    quint32 order = 0;
    open.push({toGo(states.Level(0)), 0, order++, 0});
    session.SetStopAtCrash(true);

    while (!open.empty()) {
        const TOpen top = open.top();
        open.pop();
        if (top.Depth != states.Depth(top.State))
            continue;  // reached again by a shorter way since
        const int depth = top.Depth + 1;
        for (int move = 0; move < names.size(); ++move) {
            if (Cancelled(options)) {
                result.outcome = TSolveOutcome::Cancelled;
                result.states = states.Count();
                return result;
            }
            session.RestoreState(states.Bytes(top.State));
            const int crashes = session.Crashes();
            try {
                session.Click(names[move]);
            } catch (const EPipesError&) {
                continue;  // the scheme oscillates: not a move worth making
            }
            if (session.Crashes() != crashes || session.Game().Crashed())
                continue;
            if (session.Solved()) {
                result.outcome = TSolveOutcome::Solved;
                for (int m : states.Path(top.State))
                    result.clicks << names[m];
                result.clicks << names[move];
                result.states = states.Count();
                return result;
            }
            const int level = session.Game().CrystalLevel();
            if (estimate && level > states.Level(top.State) + 1)
                throw TEstimateBroken();
            session.SaveState(next.data());
            const int seen = states.Find(next.data());
            if (seen >= 0) {
                if (depth < states.Depth(seen)) {
                    states.Reach(seen, top.State, move, depth);
                    open.push({depth + toGo(level), depth, order++, seen});
                }
                continue;
            }
            if (states.Count() >= options.maxStates) {
                result.outcome = TSolveOutcome::BudgetExhausted;
                result.states = states.Count();
                return result;
            }
            const int added = states.Add(next.data(), level, top.State, move, depth);
            open.push({depth + toGo(level), depth, order++, added});
        }
    }
    result.outcome = TSolveOutcome::Unsolvable;
    result.states = states.Count();
    return result;
}

}  // namespace

TSolveResult SolveLevel(const QStringList& scheme, const TSolveOptions& options)
{
    TGameSession session(scheme);
    for (const QString& name : options.startClicks)
        PlayClick(session, name);
    session.Settle();
    if (session.Solved())
        return TSolveResult{TSolveOutcome::Solved, {}, 1};
    QStringList names;
    for (int i = 0; i < session.Game().SwitchCount(); ++i)
        names << session.Game().Switches(i).Name;
    std::vector<quint8> start(size_t(session.StateSize()));
    session.SaveState(start.data());
    try {
        return Search(session, names, options, true);
    } catch (const TEstimateBroken&) {
        session.RestoreState(start.data());
        return Search(session, names, options, false);
    }
}

std::unique_ptr<TGameSession> StartSession(const QStringList& scheme, const QStringList& clicks,
                                           schemecheck::TLoadResult& result, QString& unknown)
{
    std::unique_ptr<TGameSession> session;
    int line = 0;
    try {
        session = std::make_unique<TGameSession>(scheme, &line);
        for (const QString& name : clicks) {
            if (!session->Click(name)) {
                unknown = name;
                break;
            }
        }
    } catch (const EVentilonError& e) {
        result.Ok = false;
        result.Message = e.Message();
        result.Line = session ? session->Game().CurrentSchemeLine() : line;
    }
    return session;
}

QJsonValue SolutionJson(const TSolveResult& result)
{
    if (result.outcome != TSolveOutcome::Solved)
        return QJsonValue(QJsonValue::Null);
    return QJsonArray::fromStringList(result.clicks);
}

QJsonObject SearchJson(const TSolveResult& result)
{
    static const char* const outcomes[] = {"solved", "unsolvable", "budget_exhausted", "cancelled"};
    return QJsonObject{{QStringLiteral("outcome"), QLatin1String(outcomes[int(result.outcome)])},
                       {QStringLiteral("states"), result.states}};
}

QString SolutionText(const TSolveResult& result)
{
    switch (result.outcome) {
    case TSolveOutcome::Solved: return QStringLiteral("solution: ") + result.clicks.join(u' ');
    case TSolveOutcome::Unsolvable: return QStringLiteral("solution: none");
    case TSolveOutcome::BudgetExhausted:
        return QCoreApplication::translate("ventilon-check", "solution: unknown, the search gave up after %1 states")
            .arg(result.states);
    case TSolveOutcome::Cancelled: break;
    }
    return QCoreApplication::translate("ventilon-check", "solution: unknown, the search was cancelled");
}

}  // namespace gamesolver
