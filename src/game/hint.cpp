#include "game/hint.h"

#include "game/solver.h"

#include <QCoreApplication>

namespace gamehint {

THint NextClick(const QStringList& scheme, const QStringList& clicks)
{
    gamesolver::TSolveOptions options;
    options.startClicks = clicks;
    options.maxStates = MaxStates;
    const gamesolver::TSolveResult r = gamesolver::SolveLevel(scheme, options);
    THint h;
    switch (r.outcome) {
    case gamesolver::TSolveOutcome::Solved:
        if (r.clicks.isEmpty()) {
            h.Kind = THintKind::Solved;
        } else {
            h.Kind = THintKind::Click;
            h.Switch = r.clicks.front();
        }
        break;
    case gamesolver::TSolveOutcome::Unsolvable: h.Kind = THintKind::NoSolution; break;
    case gamesolver::TSolveOutcome::BudgetExhausted:
    case gamesolver::TSolveOutcome::Cancelled: h.Kind = THintKind::TooHard; break;
    }
    return h;
}

QString Notice(THintKind kind)
{
    switch (kind) {
    case THintKind::NoSolution:
        return QCoreApplication::translate("Hint", "Отсюда не спустить кристалл, не разбив его");
    case THintKind::TooHard: return QCoreApplication::translate("Hint", "Подсказка не найдена: схема слишком сложна");
    case THintKind::Solved: return QCoreApplication::translate("Hint", "Кристалл уже на пути вниз");
    case THintKind::Click: break;
    }
    return {};
}

}  // namespace gamehint
