#include "game/solver.h"

#include "scheme/schemecheck.h"
#include "scheme/schememodel.h"

#include "platform/errors.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

namespace gamesolver {

namespace {
// Longer than any fall, arm travel and crash animation together.
constexpr qint64 SettleLimitMs = 600000;
// Every switch setting of 20 switches, and some to spare: about 400 MB at 21 ranks.
constexpr int MaxNetworkStates = 1100000;
}  // namespace

TGameSession::TGameSession(const QStringList& scheme, int* errorLine)
{
    FScheme = std::make_unique<TLogSchemeModel>();
    schemecheck::ApplyGameSettings(*FScheme);
    FGame = std::make_unique<TGameModel>(*FScheme, FClock);
    FGame->Settings.AnimFlag = false;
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

// An array that grows by pages of its own, never moving what it holds: no copy when it grows,
// and no second array alive beside the first while it does.
template <typename T, T Default>
class TPagedArray {
public:
    T Get(size_t i) const
    {
        const size_t page = i >> PageBits;
        return page < FPages.size() ? FPages[page][i & PageMask] : Default;
    }
    T& At(size_t i)
    {
        const size_t page = i >> PageBits;
        while (FPages.size() <= page) {
            FPages.push_back(std::make_unique<T[]>(PageSize));
            std::fill_n(FPages.back().get(), PageSize, Default);
        }
        return FPages[page][i & PageMask];
    }

private:
    static constexpr int PageBits = 16;
    static constexpr size_t PageSize = size_t(1) << PageBits;
    static constexpr size_t PageMask = PageSize - 1;
    std::vector<std::unique_ptr<T[]>> FPages;
};

// What the network holds at rest, apart from the crystal: every source value, every gate's
// memory and the mechanisms' values as the game last read them. Each distinct one is stored once
// as packed words and numbered; a move from a network state is played through the network once,
// whatever platform the crystal is on, and remembered.
class TNetworkStates {
public:
    TNetworkStates(TGameSession& session, const QStringList& names) : FScheme(session.Scheme())
    {
        TGameModel& game = session.Game();
        FSourceCount = int(FScheme.Sources().size());
        for (int g = 0; g < FScheme.LogElementCount(); ++g) {
            FGates.push_back(FScheme.LogElement(g));
            FGateBits.push_back(FGates.back()->StateBits());
        }
        // The mechanisms as the game reads them: the named terminals, in the network's order.
        const auto& terminals = FScheme.Terminals();
        for (int k = 0; k < int(terminals.size()); ++k)
            if (!terminals[k].Name.trimmed().isEmpty())
                FMechTerminals.push_back(k);
        // A move toggles the source of the first switch its name matches, as a click does.
        for (const QString& name : names) {
            int source = -1;
            for (int i = 0; i < game.SwitchCount() && source < 0; ++i)
                if (game.Switches(i).Name.compare(name, Qt::CaseInsensitive) == 0)
                    source = game.SourceOf(game.Switches(i).Name);
            FMoveSources.push_back(source);
        }
        FindIdleMoves();
        int bits = FSourceCount + int(FMechTerminals.size());
        for (int b : FGateBits)
            bits += b;
        FWords = (bits + 63) / 64;
        FKey.assign(size_t(FWords), 0);
        FSlots.assign(1024, Empty);
        FSaved = FScheme.OnChange;
        FScheme.OnChange = [this](TPipeNetwork&) { ReadMechanisms(); };
    }
    ~TNetworkStates() { FScheme.OnChange = FSaved; }
    TNetworkStates(const TNetworkStates&) = delete;
    TNetworkStates& operator=(const TNetworkStates&) = delete;

    int Count() const { return int(FMechanisms.size()); }
    int Moves() const { return int(FMoveSources.size()); }
    // A move whose switch feeds no mechanism and no gate, and that no gate writes: it flips that
    // one source value and nothing else, now and later, so no shortest way down makes it.
    bool Idle(int m) const { return FIdle[size_t(m)]; }
    // The mechanisms' values of network state c, one bit per mechanism in the game's order.
    quint32 Mechanisms(int c) const { return FMechanisms[size_t(c)]; }

    // Numbers the network as it is now, with these mechanism values.
    int Add(quint32 mechanisms)
    {
        Pack(mechanisms);
        return Intern(mechanisms);
    }

    // The network state that move m leads to from c, or -1 when its propagation fails; touched
    // gets the mechanisms whose value changed on the way, even if it changed back.
    int Move(int c, int m, quint32& touched)
    {
        const size_t at = size_t(c) * size_t(Moves()) + size_t(m);
        qint32& known = FMoves.At(at);
        if (known == Unknown)
            known = Play(c, m);
        const qint32 next = known;
        if (next >= 0) {
            touched = FMechanisms[size_t(c)] ^ FMechanisms[size_t(next)];
            if (!FBackAndForth.isEmpty()) {
                const auto back = FBackAndForth.constFind(at);
                if (back != FBackAndForth.constEnd())
                    touched |= back.value();
            }
        }
        return next;
    }

private:
    static constexpr quint32 Empty = 0xffffffffu;
    static constexpr qint32 Unknown = -2;

    qint32 Play(int c, int m)
    {
        if (FMoveSources[size_t(m)] < 0)
            return -1;
        Restore(c);
        FRead = FMechanisms[size_t(c)];
        FTouched = 0;
        const int k = FMoveSources[size_t(m)];
        try {
            FScheme.SetInputs(k, !FScheme.Inputs(k));
        } catch (const EPipesError&) {
            return -1;  // the scheme oscillates: not a move worth making
        }
        const quint32 read = FRead;
        const quint32 back = FTouched & ~(FMechanisms[size_t(c)] ^ read);
        Pack(read);
        const int next = Intern(read);
        if (back)
            FBackAndForth.insert(size_t(c) * size_t(Moves()) + size_t(m), back);
        return next;
    }

    void FindIdleMoves()
    {
        const auto& terminals = FScheme.Terminals();
        const auto& fed = FScheme.TerminalSources();
        std::vector<bool> busy(TPipeNetwork::MaxValues, false);
        const auto use = [&](int k) {
            if (k >= 0 && k < TPipeNetwork::MaxValues)
                busy[size_t(k)] = true;
        };
        const auto read = [&](int t) {
            if (t >= 0 && t < int(terminals.size()))
                use(fed[size_t(t)]);
        };
        for (int t : FMechTerminals)
            read(t);
        bool custom = false;
        for (const TLogGate* gate : FGates) {
            custom = custom || gate->Kind() == leCustom;
            for (QChar pin : gate->InIndices())
                read(pin.unicode() - u'0');
            for (QChar pin : gate->OutIndices())
                use(pin.unicode() - u'0');
        }
        for (int k : FMoveSources)
            FIdle.push_back(!custom && k >= 0 && !busy[size_t(k)]);
    }

    // What the game does on every change the network reports: read the named terminals.
    void ReadMechanisms()
    {
        quint32 read = 0;
        for (size_t i = 0; i < FMechTerminals.size(); ++i)
            read |= quint32(FScheme.Outputs(FMechTerminals[i])) << i;
        FTouched |= read ^ FRead;
        FRead = read;
    }

    void Pack(quint32 mechanisms)
    {
        std::fill(FKey.begin(), FKey.end(), 0);
        int bit = 0;
        const auto put = [&](quint64 v, int n) {
            // n <= 32: the value may straddle two words.
            FKey[size_t(bit / 64)] |= v << (bit % 64);
            if (bit % 64 + n > 64)
                FKey[size_t(bit / 64) + 1] |= v >> (64 - bit % 64);
            bit += n;
        };
        const auto& values = FScheme.SourceValues();
        for (int k = 0; k < FSourceCount; ++k, ++bit)
            FKey[size_t(bit / 64)] |= quint64(values[size_t(k)]) << (bit % 64);
        for (size_t g = 0; g < FGates.size(); ++g)
            put(FGates[g]->State(), FGateBits[g]);
        put(mechanisms, int(FMechTerminals.size()));
    }

    void Restore(int c)
    {
        const quint64* key = FArena.data() + size_t(c) * size_t(FWords);
        int bit = 0;
        const auto get = [&](int n) {
            quint64 v = key[bit / 64] >> (bit % 64);
            if (bit % 64 + n > 64)
                v |= key[bit / 64 + 1] << (64 - bit % 64);
            bit += n;
            return quint32(v & ((quint64(1) << n) - 1));
        };
        std::array<bool, TPipeNetwork::MaxValues> values{};
        for (int k = 0; k < FSourceCount; ++k, ++bit)
            values[size_t(k)] = (key[bit / 64] >> (bit % 64)) & 1u;
        FScheme.RestoreSourceValues(values);
        for (size_t g = 0; g < FGates.size(); ++g)
            FGates[g]->RestoreState(get(FGateBits[g]));
    }

    int Intern(quint32 mechanisms)
    {
        const size_t mask = FSlots.size() - 1;
        const size_t hash = qHashBits(FKey.data(), FKey.size() * sizeof(quint64));
        size_t slot = hash & mask;
        for (; FSlots[slot] != Empty; slot = (slot + 1) & mask) {
            const quint64* key = FArena.data() + size_t(FSlots[slot]) * size_t(FWords);
            int w = 0;
            while (w < FWords && key[w] == FKey[size_t(w)])
                ++w;
            if (w == FWords)
                return int(FSlots[slot]);
        }
        const int c = Count();
        FArena.insert(FArena.end(), FKey.begin(), FKey.end());
        FMechanisms.push_back(mechanisms);
        if (size_t(Count()) * 2 > FSlots.size())
            Grow();
        else
            FSlots[slot] = quint32(c);
        return c;
    }

    void Grow()
    {
        FSlots.assign(FSlots.size() * 2, Empty);
        const size_t mask = FSlots.size() - 1;
        for (int c = 0; c < Count(); ++c) {
            const quint64* key = FArena.data() + size_t(c) * size_t(FWords);
            size_t slot = qHashBits(key, size_t(FWords) * sizeof(quint64)) & mask;
            while (FSlots[slot] != Empty)
                slot = (slot + 1) & mask;
            FSlots[slot] = quint32(c);
        }
    }

    TLogSchemeModel& FScheme;
    std::function<void(TPipeNetwork&)> FSaved;
    int FSourceCount = 0;
    std::vector<TLogGate*> FGates;
    std::vector<int> FGateBits;
    std::vector<int> FMechTerminals;
    std::vector<int> FMoveSources;
    std::vector<bool> FIdle;
    int FWords = 1;
    std::vector<quint64> FKey;
    std::vector<quint64> FArena;
    std::vector<quint32> FMechanisms;
    std::vector<quint32> FSlots;
    TPagedArray<qint32, Unknown> FMoves;
    // Mechanisms that changed and changed back during a move: rare, so kept aside.
    QHash<size_t, quint32> FBackAndForth;
    quint32 FRead = 0;
    quint32 FTouched = 0;
};

// A state at rest is a network state and the crystal's rank, numbered network state times
// (mechanisms + 1) plus rank; each keeps its depth, the state it was reached from and the move.
class TStateTable {
public:
    explicit TStateTable(int ranks) : FRanks(ranks) {}

    int Depth(quint32 s) const { return FDepth.Get(s); }
    void Reach(quint32 s, qint64 parent, int move, int depth)
    {
        qint32& d = FDepth.At(s);
        if (d < 0)
            ++FCount;
        d = depth;
        FParent.At(s) = qint32(parent);
        FMove.At(s) = quint8(move);
    }
    int Count() const { return FCount; }
    quint32 Index(int network, int rank) const { return quint32(network) * quint32(FRanks) + quint32(rank); }
    // The moves from the start to state s.
    std::vector<int> Path(quint32 s) const
    {
        std::vector<int> moves;
        for (qint32 p; (p = FParent.Get(s)) >= 0; s = quint32(p))
            moves.push_back(FMove.Get(s));
        std::reverse(moves.begin(), moves.end());
        return moves;
    }

private:
    int FRanks;
    int FCount = 0;
    TPagedArray<qint32, -1> FDepth;
    TPagedArray<qint32, -1> FParent;
    TPagedArray<quint8, 0> FMove;
};

// The open states by estimate, the deepest first among equals, then in the order they were
// made. Every move costs one and the estimate falls by at most one a move, so the lowest
// estimate never goes down and the buckets are taken in turn.
class TOpenList {
public:
    bool Empty() const { return FSize == 0; }
    void Push(int f, int depth, quint32 s)
    {
        if (size_t(f) >= FBuckets.size())
            FBuckets.resize(size_t(f) + 1);
        auto& bucket = FBuckets[size_t(f)];
        if (size_t(depth) >= bucket.size())
            bucket.resize(size_t(depth) + 1);
        bucket[size_t(depth)].push_back(s);
        ++FSize;
    }
    // The next state and its depth as it was pushed.
    quint32 Pop(int& depth)
    {
        for (;; ++FLow) {
            auto& bucket = FBuckets[size_t(FLow)];
            for (size_t d = bucket.size(); d-- > 0;) {
                if (bucket[d].empty())
                    continue;
                const quint32 s = bucket[d].front();
                bucket[d].pop_front();
                while (!bucket.empty() && bucket.back().empty())
                    bucket.pop_back();
                --FSize;
                depth = int(d);
                return s;
            }
            std::vector<std::deque<quint32>>().swap(bucket);
        }
    }

private:
    std::vector<std::vector<std::deque<quint32>>> FBuckets;
    size_t FLow = 0;
    size_t FSize = 0;
};

TSolveResult Search(TGameSession& session, const QStringList& names, const TSolveOptions& options)
{
    TSolveResult result;
    TGameModel& game = session.Game();
    const int mechanisms = game.MechanismCount();
    std::vector<int> mechanismAt(size_t(mechanisms), -1);
    for (int i = 0; i < mechanisms; ++i)
        if (game.Mechanisms(i).Order >= 0 && game.Mechanisms(i).Order < mechanisms)
            mechanismAt[size_t(game.Mechanisms(i).Order)] = i;
    // No click brings the crystal down more than one platform without breaking it, and one that
    // is not the last leaves the level unsolved: so at least this many clicks are still to come.
    const auto toGo = [&](int rank) { return std::max(1, mechanisms - rank); };

    TNetworkStates networks(session, names);
    TStateTable states(mechanisms + 1);
    const int startNetwork = networks.Add(game.RestState().Mechanisms);
    const quint32 start = states.Index(startNetwork, game.CrystalLevel());
    states.Reach(start, -1, 0, 0);
    TOpenList open;
    open.Push(toGo(game.CrystalLevel()), 0, start);
    const auto finish = [&](TSolveOutcome outcome) {
        result.outcome = outcome;
        result.states = states.Count();
        return result;
    };

    while (!open.Empty()) {
        int depth = 0;
        const quint32 top = open.Pop(depth);
        if (depth != states.Depth(top))
            continue;  // reached again by a shorter way since
        const int network = int(top / (mechanisms + 1));
        const int rank = int(top % (mechanisms + 1));
        ++depth;
        for (int move = 0; move < networks.Moves(); ++move) {
            if (Cancelled(options))
                return finish(TSolveOutcome::Cancelled);
            if (networks.Idle(move))
                continue;
            quint32 touched = 0;
            const int next = networks.Move(network, move, touched);
            if (next < 0)
                continue;
            // What a search keeps grows with the network states times the ranks: bounded so
            // that it stays within memory.
            if (networks.Count() > MaxNetworkStates)
                return finish(TSolveOutcome::BudgetExhausted);
            // The platform under the crystal pulls back: it falls to the next one that is out.
            int level = rank;
            const quint32 out = networks.Mechanisms(next);
            const int under = rank < mechanisms ? mechanismAt[size_t(rank)] : -1;
            if (under >= 0 && ((touched >> under) & 1u) && !((out >> under) & 1u)) {
                ++level;
                while (level < mechanisms && !((out >> mechanismAt[size_t(level)]) & 1u))
                    ++level;
                if (level > rank + 1)
                    continue;  // it fell past a platform and broke
                if (level >= mechanisms) {
                    for (int m : states.Path(top))
                        result.clicks << names[m];
                    result.clicks << names[move];
                    return finish(TSolveOutcome::Solved);
                }
            }
            const quint32 s = states.Index(next, level);
            const int seen = states.Depth(s);
            if (seen >= 0) {
                if (depth < seen) {
                    states.Reach(s, top, move, depth);
                    open.Push(depth + toGo(level), depth, s);
                }
                continue;
            }
            if (states.Count() >= options.maxStates)
                return finish(TSolveOutcome::BudgetExhausted);
            states.Reach(s, top, move, depth);
            open.Push(depth + toGo(level), depth, s);
        }
    }
    return finish(TSolveOutcome::Unsolvable);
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
    return Search(session, names, options);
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
    case TSolveOutcome::Solved:
        return QCoreApplication::translate("ventilon-check", "решение: %1").arg(result.clicks.join(u' '));
    case TSolveOutcome::Unsolvable: return QCoreApplication::translate("ventilon-check", "решение: нет");
    case TSolveOutcome::BudgetExhausted:
        return QCoreApplication::translate("ventilon-check", "решение: неизвестно, поиск остановлен после %1 состояний")
            .arg(result.states);
    case TSolveOutcome::Cancelled: break;
    }
    return QCoreApplication::translate("ventilon-check", "решение: неизвестно, поиск отменён");
}

}  // namespace gamesolver
