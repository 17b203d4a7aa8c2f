#include "game/solver.h"

#include "scheme/schemecheck.h"
#include "scheme/schememodel.h"

#include "platform/errors.h"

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

std::optional<QStringList> Solve(const QStringList& scheme, int maxStates)
{
    QStringList names;
    {
        TGameSession probe(scheme);
        for (int i = 0; i < probe.Game().SwitchCount(); ++i)
            names << probe.Game().Switches(i).Name;
        probe.Settle();
        if (probe.Solved())
            return QStringList();
    }
    // States are reached again by replaying their path on a fresh set-up: the network and its
    // gates cannot be copied, and a fresh set-up is exactly what the player starts from.
    QHash<QByteArray, bool> seen;
    std::deque<QStringList> queue{QStringList()};
    {
        TGameSession start(scheme);
        start.Settle();
        seen.insert(start.StateKey(), true);
    }
    while (!queue.empty()) {
        const QStringList path = queue.front();
        queue.pop_front();
        for (const QString& name : names) {
            TGameSession s(scheme);
            for (const QString& step : path)
                s.Click(step);
            s.Click(name);
            if (s.Crashes() > 0)
                continue;
            QStringList next = path;
            next << name;
            if (s.Solved())
                return next;
            const QByteArray key = s.StateKey();
            if (seen.contains(key))
                continue;
            if (seen.size() >= maxStates)
                return std::nullopt;
            seen.insert(key, true);
            queue.push_back(next);
        }
    }
    return std::nullopt;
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

QJsonValue SolutionJson(const std::optional<QStringList>& solution)
{
    if (!solution)
        return QJsonValue(QJsonValue::Null);
    return QJsonArray::fromStringList(*solution);
}

QString SolutionText(const std::optional<QStringList>& solution)
{
    if (!solution)
        return QStringLiteral("solution: none");
    return QStringLiteral("solution: ") + solution->join(u' ');
}

}  // namespace gamesolver
