#include "checktool.h"

#include "game/polygon.h"
#include "game/solver.h"
#include "platform/codec.h"
#include "platform/errors.h"
#include "platform/resourcebitmap.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QPixmap>
#include <QJsonDocument>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace checktool {

namespace {

void Print(FILE* to, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fflush(to);
}

}  // namespace

QString Usage()
{
    return QStringLiteral(
        "Usage: ventilon-check [--json] [--click NAME]... [--solve] [--png OUT] FILE\n"
        "Loads a scheme file (Windows-1251; - reads standard input) as the game does and reports it.\n"
        "  --click NAME  toggle the switch of source NAME after loading (repeatable, in order);\n"
        "                each click is played as in the game, after everything has settled\n"
        "  --solve       find the shortest click sequence that brings the crystal down unbroken\n"
        "  --json        print the translated map, sources, terminals, joints and gates as JSON\n"
        "  --png OUT     draw the scheme as the game shows it (after the clicks) into OUT\n"
        "Exit status: 0 the scheme loads, 1 it has an error, 2 usage or file errors.\n");
}

bool ParseArgs(const QStringList& args, TOptions& options, QString& error)
{
    bool fileSeen = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--json") {
            options.Json = true;
        } else if (a == u"--click") {
            // An empty name can name no switch: only named sources are switches.
            if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
                error = QStringLiteral("--click needs a source name");
                return false;
            }
            options.Clicks << args[++i];
        } else if (a == u"--solve") {
            options.Solve = true;
        } else if (a == u"--png") {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("--png needs a file name");
                return false;
            }
            options.Png = args[++i];
        } else if (a == u"--help" || a == u"-h") {
            error = QString();
            return false;
        } else if (a.startsWith(u'-') && a != u"-") {
            error = QStringLiteral("unknown option %1").arg(a);
            return false;
        } else if (fileSeen) {
            error = QStringLiteral("only one scheme file may be given");
            return false;
        } else {
            options.File = a;
            fileSeen = true;
        }
    }
    if (!fileSeen) {
        error = QStringLiteral("no scheme file given");
        return false;
    }
    return true;
}

bool ReadScheme(const QString& file, QStringList& lines, QString& error)
{
    QString text;
    if (file == u"-") {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) {
            error = QStringLiteral("cannot read standard input");
            return false;
        }
        // Read as files are: no more than the size limit, UTF-8 or Windows-1251 by content.
        const QByteArray bytes = in.read(platform::MaxTextFileSize + 1);
        if (bytes.size() > platform::MaxTextFileSize) {
            error = QStringLiteral("standard input is larger than %1 MB").arg(platform::MaxTextFileSize >> 20);
            return false;
        }
        text = platform::DecodeText(bytes);
    } else if (!platform::ReadTextFile(file, text, &error)) {
        error = QStringLiteral("cannot read %1: %2").arg(file, error);
        return false;
    }
    lines = platform::SplitLines(text);
    return true;
}

QString TextReport(const TOptions& options, const TLogSchemeModel& model, const schemecheck::TLoadResult& result)
{
    if (result.Ok)
        return QStringLiteral("%1: %2\n").arg(options.File, schemecheck::Summary(model));
    return QStringLiteral("%1:%2: %3\n").arg(options.File).arg(result.Line + 1).arg(result.Message);
}

std::unique_ptr<TgwLogScheme> MakeGamePanel()
{
    // The game's own set-up, with the pictures the game loads.
    TLogSchemeModel* model = nullptr;
    QWidget* panel = gamepolygon::Create(nullptr, 0, GamePanelHeight, model, platform::LoadResourceBitmap(QStringLiteral("RBACK")),
                                         platform::LoadResourceBitmap(QStringLiteral("RLOGEL")));
    return std::unique_ptr<TgwLogScheme>(static_cast<TgwLogScheme*>(panel));
}

void ShowState(TgwLogScheme& panel, const TLogSchemeModel& state)
{
    // Gates draw no values, so the pipes' source values are the whole picture; the panel's own
    // gates stay out while the values are copied so they cannot answer with values of their own.
    TLogSchemeModel& m = panel.Model();
    std::vector<bool> updating;
    for (int i = 0; i < m.LogElementCount(); ++i) {
        updating.push_back(m.LogElement(i)->Updating());
        m.LogElement(i)->SetUpdating(true);
    }
    for (int k = 0; k < TPipeNetwork::MaxValues; ++k)
        if (m.Inputs(k) != state.Inputs(k))
            m.SetInputs(k, state.Inputs(k));
    for (int i = 0; i < m.LogElementCount(); ++i)
        m.LogElement(i)->SetUpdating(updating[size_t(i)]);
}

bool WritePng(TgwLogScheme& panel, const QString& path, QString& error)
{
    const QPixmap shot = panel.grab();
    QByteArray png;
    QBuffer buffer(&png);
    if (shot.isNull() || !buffer.open(QIODevice::WriteOnly) || !shot.save(&buffer, "PNG")) {
        error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    // Every byte must reach the file: a full disk shows only in the write or the flush.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(png) != png.size() || !file.flush()) {
        error = QStringLiteral("cannot write %1").arg(path) + QStringLiteral(": ") + file.errorString();
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("cannot write %1").arg(path) + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

int Run(const QStringList& args)
{
    TOptions options;
    QString error;
    if (!ParseArgs(args, options, error)) {
        if (error.isEmpty()) {
            Print(stdout, Usage());
            return ExitOk;
        }
        Print(stderr, QStringLiteral("ventilon-check: %1\n").arg(error) + Usage());
        return ExitUsage;
    }
    QStringList lines;
    if (!ReadScheme(options.File, lines, error)) {
        Print(stderr, QStringLiteral("ventilon-check: %1\n").arg(error));
        return ExitUsage;
    }

    // Always the drawn panel: drawing rejects some schemes (a pipe before the first source) that
    // build without complaint, and the game draws every scheme it loads.
    const std::unique_ptr<TgwLogScheme> panel = MakeGamePanel();
    TLogSchemeModel& model = panel->Model();
    schemecheck::ApplyGameSettings(model);
    schemecheck::TLoadResult result = schemecheck::LoadLikeGame(model, lines);
    if (result.Ok)
        for (const schemecheck::TWarning& w : schemecheck::Warnings(model))
            Print(stderr, QStringLiteral("%1:%2: %3: %4\n")
                              .arg(options.File)
                              .arg(w.Line + 1)
                              .arg(QCoreApplication::translate("ventilon-check", "предупреждение"), w.Text));
    // A scheme that loads is played as a level: the clicks go through the game.
    std::unique_ptr<gamesolver::TGameSession> game;
    if (result.Ok) {
        QString unknown;
        game = gamesolver::StartSession(lines, options.Clicks, result, unknown);
        if (!unknown.isEmpty()) {
            Print(stderr, QStringLiteral("ventilon-check: the scheme has no source named '%1'\n").arg(unknown));
            return ExitUsage;
        }
    }
    const TLogSchemeModel& shown = game ? game->Scheme() : model;
    gamesolver::TSolveResult solution;
    if (options.Solve && result.Ok) {
        try {
            solution = gamesolver::SolveLevel(lines);
        } catch (const EVentilonError& e) {
            // The level played once already, so this is not expected; say it rather than abort.
            Print(stderr, QStringLiteral("ventilon-check: %1\n").arg(e.Message()));
            return ExitSchemeError;
        }
    }

    if (game)
        ShowState(*panel, game->Scheme());
    if (!options.Png.isEmpty() && !WritePng(*panel, options.Png, error)) {
        Print(stderr, QStringLiteral("ventilon-check: %1\n").arg(error));
        return ExitUsage;
    }
    if (options.Json) {
        QJsonObject report = schemecheck::Report(shown, result);
        if (game)
            report.insert(QStringLiteral("game"), game->GameJson());
        if (options.Solve)
            report.insert(QStringLiteral("solution"), gamesolver::SolutionJson(solution));
        if (options.Solve && result.Ok)
            report.insert(QStringLiteral("search"), gamesolver::SearchJson(solution));
        Print(stdout, QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Indented)));
    } else {
        Print(result.Ok ? stdout : stderr, TextReport(options, shown, result));
        if (options.Solve && result.Ok)
            Print(stdout, gamesolver::SolutionText(solution) + u'\n');
    }
    return result.Ok ? ExitOk : ExitSchemeError;
}

}  // namespace checktool
