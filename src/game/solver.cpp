#include "game/solver.h"

#include "scheme/schemecheck.h"
#include "scheme/schememodel.h"

#include "platform/errors.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <deque>

namespace gamesolver {

namespace {
// Longer than any fall, arm travel and crash animation together.
constexpr qint64 SettleLimitMs = 600000;
}  // namespace

TGameSession::TGameSession(const QStringList& scheme)
{
    FScheme = std::make_unique<TLogSchemeModel>();
    schemecheck::ApplyGameSettings(*FScheme);
    FGame = std::make_unique<TGameModel>(*FScheme, FClock);
    FGame->AnimFlag = false;
    FGame->SetSchemeText = [this](const QStringList& lines) { FScheme->SetScheme(lines); };
    FGame->LevelSolvedHandler = [this] { FSolved = true; };
    // A broken crystal restarts the level; the game is never lost here.
    FGame->SetSpareCrystals(1 << 30);
    FGame->LoadScheme(scheme, true);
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

QByteArray TGameSession::StateKey() const
{
    QByteArray key;
    for (bool v : FScheme->SourceValues())
        key += v ? '1' : '0';
    for (int g = 0; g < FScheme->LogElementCount(); ++g) {
        const TLogGate* gate = FScheme->LogElement(g);
        key += '|';
        for (int p = 1; p <= gate->OutputCount(); ++p)
            key += gate->OutValues(p) ? '1' : '0';
    }
    key += '|' + QByteArray::number(FGame->CrystalLevel()) + (FSolved ? "S" : "");
    return key;
}

QJsonObject TGameSession::GameJson() const
{
    QJsonArray mechanisms;
    for (int i = 0; i < FGame->MechanismCount(); ++i) {
        const TInOut& m = FGame->Mechanisms(i);
        mechanisms.append(QJsonObject{{"name", m.Name}, {"order", m.Order}, {"value", m.Value},
                                      {"extension", m.Extension}});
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
            throw EVentilonError(FormatMsg(QStringLiteral("Нет переключателя '%s'"), name));
    } catch (const EPipesError&) {
    }
    s.Settle();
}

std::unique_ptr<TGameSession> StartFrom(const QStringList& scheme, const QStringList& clicks)
{
    auto s = std::make_unique<TGameSession>(scheme);
    for (const QString& name : clicks)
        PlayClick(*s, name);
    s->Settle();
    return s;
}

}  // namespace

TSolveResult SolveLevel(const QStringList& scheme, const TSolveOptions& options)
{
    TSolveResult result;
    QStringList names;
    {
        const std::unique_ptr<TGameSession> probe = StartFrom(scheme, options.startClicks);
        for (int i = 0; i < probe->Game().SwitchCount(); ++i)
            names << probe->Game().Switches(i).Name;
        result.states = 1;
        if (probe->Solved()) {
            result.outcome = TSolveOutcome::Solved;
            return result;
        }
    }
    // States are reached again by replaying their path on a fresh set-up.
    QHash<QByteArray, bool> seen;
    std::deque<QStringList> queue{QStringList()};
    seen.insert(StartFrom(scheme, options.startClicks)->StateKey(), true);
    while (!queue.empty()) {
        const QStringList path = queue.front();
        queue.pop_front();
        for (const QString& name : names) {
            if (Cancelled(options)) {
                result.outcome = TSolveOutcome::Cancelled;
                return result;
            }
            const std::unique_ptr<TGameSession> s = StartFrom(scheme, options.startClicks + path);
            const int crashes = s->Crashes();
            try {
                s->Click(name);
            } catch (const EPipesError&) {
                continue;  // the scheme oscillates: not a move worth making
            }
            if (s->Crashes() > crashes)
                continue;
            QStringList next = path;
            next << name;
            if (s->Solved()) {
                result.outcome = TSolveOutcome::Solved;
                result.clicks = next;
                return result;
            }
            const QByteArray key = s->StateKey();
            if (seen.contains(key))
                continue;
            if (seen.size() >= options.maxStates) {
                result.outcome = TSolveOutcome::BudgetExhausted;
                return result;
            }
            seen.insert(key, true);
            result.states = int(seen.size());
            queue.push_back(next);
        }
    }
    result.outcome = TSolveOutcome::Unsolvable;
    return result;
}

std::unique_ptr<TGameSession> StartSession(const QStringList& scheme, const QStringList& clicks,
                                           schemecheck::TLoadResult& result, QString& unknown)
{
    std::unique_ptr<TGameSession> session;
    int line = 0;
    try {
        session = std::make_unique<TGameSession>(scheme);
        line = session->Game().CurrentSchemeLine();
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
        return QStringLiteral("solution: ") + result.clicks.join(u' ');
    case TSolveOutcome::Unsolvable:
        return QStringLiteral("solution: none");
    case TSolveOutcome::BudgetExhausted:
        return QCoreApplication::translate("ventilon-check", "solution: unknown, the search gave up after %1 states")
            .arg(result.states);
    case TSolveOutcome::Cancelled:
        break;
    }
    return QCoreApplication::translate("ventilon-check", "solution: unknown, the search was cancelled");
}

}  // namespace gamesolver
