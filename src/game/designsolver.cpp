#include "game/designsolver.h"

#include "game/solver.h"

TSolveRunner::TSolve DesignerSolver()
{
    return [](const QStringList& scheme, const std::atomic<bool>& cancel) {
        gamesolver::TSolveOptions options;
        options.cancel = &cancel;
        const gamesolver::TSolveResult r = gamesolver::SolveLevel(scheme, options);
        TSolveRunner::TAnswer a;
        a.Clicks = r.clicks;
        a.States = r.states;
        switch (r.outcome) {
        case gamesolver::TSolveOutcome::Solved: a.Outcome = TSolveRunner::TOutcome::Solved; break;
        case gamesolver::TSolveOutcome::Unsolvable: a.Outcome = TSolveRunner::TOutcome::Unsolvable; break;
        case gamesolver::TSolveOutcome::BudgetExhausted: a.Outcome = TSolveRunner::TOutcome::BudgetExhausted; break;
        case gamesolver::TSolveOutcome::Cancelled: a.Outcome = TSolveRunner::TOutcome::Cancelled; break;
        }
        return a;
    };
}
