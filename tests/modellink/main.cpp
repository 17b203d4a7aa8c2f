// Linked with the model libraries and Qt Core/Gui only: if model code reaches for a widget, this
// program no longer builds. It also loads every built-in level as the game does, so the model
// libraries are shown to work on their own, makes an edit in the editor's text model and plays
// level 1 to its end with the game's rules.
#include "editor/custommemo.h"
#include "game/solver.h"
#include "scheme/levels.h"
#include "scheme/schemecheck.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    int failures = 0;
    for (int n = 1; n <= 10; ++n) {
        TLogSchemeModel model;
        schemecheck::ApplyGameSettings(model);
        const schemecheck::TLoadResult r = schemecheck::LoadLikeGame(model, levels::LevelLines(n));
        std::printf("level %d: %s\n", n, qPrintable(r.Ok ? schemecheck::Summary(model) : r.Message));
        if (!r.Ok)
            ++failures;
    }
    // The editor's text model takes an edit without a widget in sight.
    TgwCustomMemo memo;
    const int line = memo.Lines().Add(QStringLiteral("s 0 45 a"));
    const bool edited = memo.Lines()[line] == QStringLiteral("s 0 45 a");
    std::printf("editor model: %s\n", edited ? "line added" : "the added line is missing");
    if (!edited)
        ++failures;
    // The game's rules play a level through on a clock advanced by hand.
    const QStringList level = levels::LevelLines(1);
    const gamesolver::TSolveResult solution = gamesolver::SolveLevel(level);
    gamesolver::TGameSession session(level);
    for (const QString& name : solution.clicks)
        session.Click(name);
    std::printf("game model: level 1 %s in %lld clicks\n", session.Solved() ? "solved" : "not solved",
                static_cast<long long>(solution.clicks.size()));
    if (!session.Solved() || solution.clicks.isEmpty())
        ++failures;
    return failures == 0 ? 0 : 1;
}
