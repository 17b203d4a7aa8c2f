// Schemes and a plain search that the solver's tests and its benchmark share.
#pragma once

#include "game/solver.h"
#include "platform/errors.h"

#include <QList>
#include <QSet>
#include <QStringList>

namespace testsupport {

// n switches, each through a NOT gate to a mechanism of its own: the platforms stand out until
// their switch goes on, so the way down is every switch once, from the top. With a dead platform
// at the bottom no way down exists and every state is looked at.
inline QStringList NotLadder(int n, bool deadEnd = false)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << QStringLiteral("s 0 %1 s%2").arg(12 + 18 * i).arg(i + 1) << QStringLiteral("r 30")
              << QStringLiteral("@ n%1 not").arg(i + 1) << QStringLiteral("r 100")
              << QStringLiteral("t m%1").arg(i + 1);
    if (deadEnd)
        lines << QStringLiteral("s 0 370") << QStringLiteral("r 100") << QStringLiteral("t dead");
    return lines;
}

// The game's limits, 20 switches and 20 mechanisms, with no way down: 19 NOT rungs, a switch
// that moves no platform and, at the bottom, a platform that never moves out. Every switch
// setting is reached on every platform the crystal can get to.
inline QStringList LimitScene()
{
    QStringList lines = NotLadder(19);
    lines << QStringLiteral("s 0 354 idle") << QStringLiteral("r 20") << QStringLiteral("t")
          << QStringLiteral("s 0 370") << QStringLiteral("r 100") << QStringLiteral("t dead");
    return lines;
}

// The shortest solution's length found the plain way, as the search once was and as an
// independent check: breadth first, every state reached again by replaying its path on a fresh
// level. -1 when there is none.
inline int ReplayShortest(const QStringList& scheme)
{
    QStringList names;
    QSet<QByteArray> seen;
    {
        gamesolver::TGameSession start(scheme);
        for (int i = 0; i < start.Game().SwitchCount(); ++i)
            names << start.Game().Switches(i).Name;
        start.Settle();
        seen.insert(start.StateKey());
    }
    QList<QStringList> layer{QStringList()};
    while (!layer.isEmpty()) {
        QList<QStringList> next;
        for (const QStringList& path : layer) {
            for (const QString& name : names) {
                gamesolver::TGameSession s(scheme);
                try {
                    for (const QString& step : path)
                        s.Click(step);
                    s.Click(name);
                } catch (const EPipesError&) {
                    continue;
                }
                if (s.Crashes() > 0)
                    continue;
                if (s.Solved())
                    return int(path.size()) + 1;
                if (!seen.contains(s.StateKey())) {
                    seen.insert(s.StateKey());
                    next << (path + QStringList{name});
                }
            }
        }
        layer = next;
    }
    return -1;
}

}  // namespace testsupport
