#include "game/hintreason.h"

#include "game/solver.h"
#include "scheme/schemeformula.h"
#include "scheme/schememodel.h"

#include <QCoreApplication>

namespace gamehint {

namespace {

// The terminal of mechanism i: the i-th named terminal, as the game counts them.
int TerminalOf(const TLogSchemeModel& scheme, int mechanism)
{
    int seen = 0;
    const auto& terminals = scheme.Terminals();
    for (int t = 0; t < int(terminals.size()); ++t)
        if (!terminals[size_t(t)].Name.trimmed().isEmpty() && seen++ == mechanism)
            return t;
    return -1;
}

}  // namespace

QString Reason(const QStringList& scheme, const QStringList& clicks, const QString& name)
{
    try {
        gamesolver::TGameSession play(scheme);
        for (const QString& c : clicks)
            play.Click(c);
        play.Settle();
        TGameModel& game = play.Game();
        const TRestState before = game.RestState();
        if (!play.Click(name))
            return {};
        const TRestState after = game.RestState();

        QStringList changes;
        for (int i = 0; i < game.MechanismCount(); ++i) {
            const bool was = (before.Mechanisms >> i) & 1u, now = (after.Mechanisms >> i) & 1u;
            if (was == now)
                continue;
            logformula::TFormula f;
            const int root = schemeformula::TerminalFormula(play.Scheme(), TerminalOf(play.Scheme(), i), f);
            const QString formula = root >= 0 ? f.Text(root, logformula::TNotation::Symbols, 200) : QString();
            const QString platform = (now ? QCoreApplication::translate("hint", "платформа %1 выдвинется")
                                          : QCoreApplication::translate("hint", "платформа %1 уберётся"))
                                         .arg(game.Mechanisms(i).Order + 1);
            const QString value = QString::number(int(now));
            changes << (formula.isEmpty() ? QCoreApplication::translate("hint", "%1 станет %2 — %3")
                                                .arg(game.Mechanisms(i).Name, value, platform)
                                          : QCoreApplication::translate("hint", "%1 = %2 станет %3 — %4")
                                                .arg(game.Mechanisms(i).Name, formula, value, platform));
        }
        QString text = name + QStringLiteral(": ");
        if (changes.isEmpty())
            text += QCoreApplication::translate("hint", "ни один механизм не сдвинется");
        else
            text += changes.join(QStringLiteral("; "));

        // What the crystal does: falls a platform, reaches the cushion, or can fall next onto a
        // platform that has just come out under it.
        const int level = after.CrystalLevel;
        if (play.Solved())
            text += QCoreApplication::translate("hint", ", и кристалл опустится на подушку");
        else if (level > before.CrystalLevel)
            text += QCoreApplication::translate("hint", ", и кристалл опустится на платформу %1").arg(level + 1);
        else if (const int below = game.MechanismAt(level + 1);
                 below >= 0 && !((before.Mechanisms >> below) & 1u) && ((after.Mechanisms >> below) & 1u))
            text += QCoreApplication::translate("hint", ", и кристалл остановится на ней");
        return text;
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace gamehint
