#include "checktool.h"

#include "jsonout.h"

#include "game/gametimer.h"
#include "game/mainform.h"
#include "game/polygon.h"
#include "game/solver.h"
#include "platform/buildinfo.h"
#include "platform/codec.h"
#include "platform/errors.h"
#include "platform/resourcebitmap.h"
#include "platform/syserror.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QJsonArray>
#include <QCoreApplication>
#include <QFile>
#include <QPixmap>
#include <QJsonDocument>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace checktool {

namespace {

void Print(FILE* to, const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fflush(to);
}

void Print(FILE* to, const QString& text)
{
    Print(to, text.toUtf8());
}

}  // namespace

namespace {

QString ExitCodes()
{
    return QCoreApplication::translate(
               "ventilon-check",
               "Код выхода (худший по всем файлам):\n"
               "  0  все схемы загружаются\n"
               "  1  в схеме ошибка (ФАЙЛ:СТРОКА: ошибка: СООБЩЕНИЕ в стандартный поток ошибок)\n"
               "  2  ошибка в командной строке, файл не читается, щелчок не по переключателю, рисунок не записать\n") +
           QCoreApplication::translate(
               "ventilon-check", "  3  с --solve и --fail-unsolvable: у схемы нет решения или поиск его не нашёл\n"
                                 "С --werror предупреждения считаются ошибками (код 1).\n");
}

}  // namespace

namespace {

// Every key of the JSON reports, for --help; the man page says what each means.
QString JsonKeys()
{
    return QCoreApplication::translate(
        "ventilon-check",
        "Ключи JSON в выводе --json и --json-lines:\n"
        "  file; format (только --json-lines: версия вида вывода, 1);\n"
        "  error: null или line (с 1), message и, в --json-lines, kind: scheme, read, click, solve, picture;\n"
        "  counts: switches, mechanisms, gates, sources, terminals; warnings: [line, text];\n"
        "  map: [[номер строки схемы, текст строки карты]];\n"
        "  sources: [name, x, y, value]; terminals: [name, x, y, source, value, formula];\n"
        "  joints: [name, x, y];\n"
        "  gates: [name, kind, caption, left, top, width, height, in, out, inputs, outputs];\n"
        "  game: crystal_level, crashes, solved, mechanisms: [name, order, value, extension];\n"
        "  с --solve: solution, search: outcome, states.\n"
        "Подробно — в странице руководства ventilon-check(1).\n");
}

// The tool's options and their help texts; ParseArgs reads them back by name.
void AddOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QCoreApplication::translate(
        "ventilon-check",
        "Загружает файлы схем (Windows-1251 или UTF-8; - читает стандартный ввод), как их загружает игра, и "
        "сообщает, что получилось.\n"
        "Предупреждения идут в стандартный поток ошибок как ФАЙЛ:СТРОКА: предупреждение: ТЕКСТ."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("ventilon-check", "Показать эту справку и выйти."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QCoreApplication::translate("ventilon-check", "Показать версию и выйти."));
    const QCommandLineOption json(
        QStringLiteral("json"),
        QCoreApplication::translate(
            "ventilon-check",
            "Вывести в JSON разобранную карту, источники, терминалы, узлы, элементы, предупреждения и "
            "состояние игры."));
    const QCommandLineOption click(
        QStringLiteral("click"),
        QCoreApplication::translate("ventilon-check",
                                    "Переключить переключатель ИМЯ после загрузки, как в игре, когда всё успокоится "
                                    "(можно несколько раз, по порядку)."),
        QCoreApplication::translate("ventilon-check", "ИМЯ"));
    const QCommandLineOption solve(
        QStringLiteral("solve"),
        QCoreApplication::translate(
            "ventilon-check",
            "Найти кратчайшую последовательность щелчков, которая опускает кристалл, не разбив его."));
    const QCommandLineOption maxStates(
        QStringLiteral("max-states"),
        QCoreApplication::translate("ventilon-check", "Прекратить поиск после N состояний (по умолчанию 1000000)."),
        QStringLiteral("N"));
    const QCommandLineOption png(
        QStringLiteral("png"),
        QCoreApplication::translate("ventilon-check",
                                    "Нарисовать схему, как её показывает игра (после щелчков), в РИСУНОК."),
        QCoreApplication::translate("ventilon-check", "РИСУНОК"));
    const QCommandLineOption full(
        QStringLiteral("full"),
        QCoreApplication::translate(
            "ventilon-check", "С --png: нарисовать всё игровое поле: переключатели, схему, механизмы и кристалл."));
    const QCommandLineOption jsonLines(
        QStringLiteral("json-lines"),
        QCoreApplication::translate(
            "ventilon-check",
            "Вывести по одному объекту JSON в строке на каждый файл, в том порядке, как они даны, и каждый файл, "
            "даже нечитаемый (его error с kind); ключ format — версия этого вида вывода."));
    const QCommandLineOption failUnsolvable(
        QStringLiteral("fail-unsolvable"),
        QCoreApplication::translate("ventilon-check",
                                    "С --solve: выйти с кодом 3, если решения нет или поиск его не нашёл."));
    const QCommandLineOption werror(
        QStringLiteral("werror"),
        QCoreApplication::translate("ventilon-check",
                                    "Считать предупреждения ошибками: они помечаются «ошибка:», код выхода 1."));
    parser.addOptions({help, version, json, jsonLines, click, solve, failUnsolvable, maxStates, werror, png, full});
    AddGenerateOptions(parser);
    parser.addPositionalArgument(
        QCoreApplication::translate("ventilon-check", "ФАЙЛ"),
        QCoreApplication::translate("ventilon-check", "Файлы схем; - читает стандартный ввод."),
        QCoreApplication::translate("ventilon-check", "ФАЙЛ..."));
}

// What went wrong in a command line the parser refused, said the way the tool always said it.
QString ParseErrorText(const QCommandLineParser& parser, const QStringList& args)
{
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString name = parser.unknownOptionNames().first();
        return QCoreApplication::translate("ventilon-check", "неизвестный параметр %1")
            .arg((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    }
    if (!args.isEmpty() && args.last() == u"--click")
        return QCoreApplication::translate("ventilon-check", "для --click нужно имя источника");
    if (!args.isEmpty() && args.last() == u"--png")
        return QCoreApplication::translate("ventilon-check", "для --png нужно имя файла");
    return parser.errorText();
}

}  // namespace

bool ParseArgs(const QStringList& args, TOptions& options, QString& error)
{
    QCommandLineParser parser;
    AddOptions(parser);
    if (!parser.parse(args)) {
        error = ParseErrorText(parser, args);
        return false;
    }
    const QString help = QStringLiteral("help"), version = QStringLiteral("version"), json = QStringLiteral("json"),
                  click = QStringLiteral("click"), solve = QStringLiteral("solve"),
                  maxStates = QStringLiteral("max-states"), png = QStringLiteral("png"), full = QStringLiteral("full");
    if (parser.isSet(help)) {
        options.Help = platform::HelpText(parser, QStringLiteral("ventilon-check"),
                                          QCoreApplication::translate("ventilon-check", "ФАЙЛ...")) +
                       u'\n' + ExitCodes() + u'\n' + JsonKeys();
        return true;
    }
    if (parser.isSet(version)) {
        options.Help = QStringLiteral("ventilon-check %1\n").arg(QStringLiteral(VENTILON_VERSION));
        return true;
    }
    if (!ParseGenerate(parser, options.Generate, error))
        return false;
    if (options.Generate.On) {
        // Making levels checks no file: the checking run's options have nothing to act on.
        for (const QString& name : {json, QStringLiteral("json-lines"), click, solve, QStringLiteral("fail-unsolvable"),
                                    maxStates, QStringLiteral("werror"), png, full})
            if (parser.isSet(name)) {
                error = QCoreApplication::translate("ventilon-check", "--%1 не используется с --generate").arg(name);
                return false;
            }
        if (!parser.positionalArguments().isEmpty()) {
            error = QCoreApplication::translate("ventilon-check", "--generate не принимает файлов схем");
            return false;
        }
        return true;
    }
    options.Json = parser.isSet(json);
    options.JsonLines = parser.isSet(QStringLiteral("json-lines"));
    if (options.Json && options.JsonLines) {
        error = QCoreApplication::translate("ventilon-check", "--json и --json-lines вместе не используются");
        return false;
    }
    options.Werror = parser.isSet(QStringLiteral("werror"));
    options.FailUnsolvable = parser.isSet(QStringLiteral("fail-unsolvable"));
    options.Clicks = parser.values(click);
    // An empty name can name no switch: only named sources are switches.
    if (options.Clicks.contains(QString())) {
        error = QCoreApplication::translate("ventilon-check", "для --click нужно имя источника");
        return false;
    }
    options.Solve = parser.isSet(solve);
    if (options.FailUnsolvable && !options.Solve) {
        error = QCoreApplication::translate("ventilon-check", "--fail-unsolvable используется только с --solve");
        return false;
    }
    if (parser.isSet(maxStates)) {
        bool ok = false;
        options.MaxStates = parser.value(maxStates).toInt(&ok);
        if (!ok || options.MaxStates < 1) {
            error = QCoreApplication::translate("ventilon-check", "для --max-states нужно число не меньше 1");
            return false;
        }
    }
    options.Png = parser.value(png);
    options.Full = parser.isSet(full);
    if (options.Full && options.Png.isEmpty()) {
        error = QCoreApplication::translate("ventilon-check", "--full используется только с --png");
        return false;
    }
    options.Files = parser.positionalArguments();
    if (options.Files.isEmpty()) {
        error = QCoreApplication::translate("ventilon-check", "не указан файл схемы");
        return false;
    }
    if (!options.Png.isEmpty() && options.Files.size() > 1) {
        error = QCoreApplication::translate("ventilon-check", "--png принимает только один файл схемы");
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
            error = QCoreApplication::translate("ventilon-check", "не удалось прочитать стандартный ввод");
            return false;
        }
        // Read as files are: no more than the size limit, UTF-8 or Windows-1251 by content.
        const QByteArray bytes = in.read(platform::MaxTextFileSize + 1);
        if (bytes.size() > platform::MaxTextFileSize) {
            error = QCoreApplication::translate("ventilon-check", "стандартный ввод больше %1 МБ")
                        .arg(platform::MaxTextFileSize >> 20);
            return false;
        }
        text = platform::DecodeText(bytes);
    } else if (!platform::ReadTextFile(file, text, &error)) {
        error = QCoreApplication::translate("ventilon-check", "не удалось прочитать %1: %2").arg(file, error);
        return false;
    }
    lines = platform::SplitLines(text);
    return true;
}

QString TextReport(const QString& file, const TLogSchemeModel& model, const schemecheck::TLoadResult& result)
{
    if (result.Ok)
        return QStringLiteral("%1: %2\n").arg(file, schemecheck::Summary(model));
    return QStringLiteral("%1:%2: %3: %4\n")
        .arg(file)
        .arg(result.Line + 1)
        .arg(QCoreApplication::translate("ventilon-check", "ошибка"), result.Message);
}

std::unique_ptr<TgwLogScheme> MakeGamePanel()
{
    // The game's own set-up, with the pictures the game loads.
    TLogSchemeModel* model = nullptr;
    QWidget* panel =
        gamepolygon::Create(nullptr, 0, GamePanelHeight, model, platform::LoadResourceBitmap(QStringLiteral("RBACK")),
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

namespace {

bool WriteShot(const QPixmap& shot, const QString& path, QString& error)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (shot.isNull() || !buffer.open(QIODevice::WriteOnly) || !shot.save(&buffer, "PNG")) {
        error = QCoreApplication::translate("ventilon-check", "не удалось записать %1").arg(path);
        return false;
    }
    // Written whole or not at all: a picture already there stays as it was when this one fails,
    // and a FIFO or device of that name is refused, never opened.
    QString why;
    if (!platform::WriteFileBytes(path, png, &why)) {
        error = QCoreApplication::translate("ventilon-check", "не удалось записать %1").arg(path) +
                QStringLiteral(": ") + why;
        return false;
    }
    return true;
}

}  // namespace

bool WritePng(TgwLogScheme& panel, const QString& path, QString& error)
{
    return WriteShot(panel.grab(), path, error);
}

bool WriteFieldPng(const QStringList& lines, const QStringList& clicks, const QString& path, QString& error)
{
    TManualClock clock;
    TMainForm form(&clock, false);
    TGameModel& game = form.Game();
    const auto settle = [&] {
        clock.RunUntil(
            [&] {
                if (game.Falling())
                    return false;
                for (int i = 0; i < TGameModel::MaxInOuts; ++i)
                    if (game.MechanismTimer(i).Enabled())
                        return false;
                return true;
            },
            600000);
    };
    try {
        form.LoadScheme(lines, true);
        for (const QString& name : clicks) {
            settle();
            for (int i = 0; i < game.SwitchCount(); ++i)
                if (game.Switches(i).Name.compare(name, Qt::CaseInsensitive) == 0)
                    game.ClickSwitch(i);
            settle();
        }
    } catch (const EVentilonError&) {
        // The field is drawn as the game leaves it after the error; the report names the error.
    }
    return WriteShot(form.Controls().Panel1->grab(), path, error);
}

namespace {

// A file that came to no report of its scheme: said on standard error and, with --json-lines,
// as its line with an error of this kind.
int FileFailure(const TOptions& options, const QString& file, const char* kind, const QString& message, int code)
{
    Print(stderr, QStringLiteral("ventilon-check: %1\n").arg(message));
    if (options.JsonLines)
        WriteJsonLine(stdout,
                      QJsonObject{{QStringLiteral("format"), JsonLinesFormat},
                                  {QStringLiteral("file"), file},
                                  {QStringLiteral("error"), QJsonObject{{QStringLiteral("kind"), kind},
                                                                        {QStringLiteral("line"), QJsonValue()},
                                                                        {QStringLiteral("message"), message}}}});
    return code;
}

// One file, start to end; its exit code. A --json report is added to reports; a --json-lines
// one is written at once.
int CheckFile(const TOptions& options, const QString& file, QJsonArray& reports)
{
    QString error;
    QStringList lines;
    if (!ReadScheme(file, lines, error))
        return FileFailure(options, file, "read", error, ExitUsage);

    // Always the drawn panel: drawing rejects some schemes (a pipe before the first source) that
    // build without complaint, and the game draws every scheme it loads.
    const std::unique_ptr<TgwLogScheme> panel = MakeGamePanel();
    TLogSchemeModel& model = panel->Model();
    schemecheck::ApplyGameSettings(model);
    schemecheck::TLoadResult result = schemecheck::LoadLikeGame(model, lines);
    QList<schemecheck::TWarning> warnings;
    if (result.Ok)
        warnings = schemecheck::Warnings(model);
    const QString tag = options.Werror ? QCoreApplication::translate("ventilon-check", "ошибка")
                                       : QCoreApplication::translate("ventilon-check", "предупреждение");
    for (const schemecheck::TWarning& w : warnings)
        Print(stderr, QStringLiteral("%1:%2: %3: %4\n").arg(file).arg(w.Line + 1).arg(tag, w.Text));
    // A scheme that loads is played as a level: the clicks go through the game.
    std::unique_ptr<gamesolver::TGameSession> game;
    if (result.Ok) {
        QString unknown;
        game = gamesolver::StartSession(lines, options.Clicks, result, unknown);
        if (!unknown.isEmpty())
            return FileFailure(
                options, file, "click",
                QCoreApplication::translate("ventilon-check", "в схеме нет источника с именем '%1'").arg(unknown),
                ExitUsage);
    }
    const TLogSchemeModel& shown = game ? game->Scheme() : model;
    gamesolver::TSolveResult solution;
    if (options.Solve && result.Ok) {
        try {
            gamesolver::TSolveOptions solveOptions;
            solveOptions.maxStates = options.MaxStates;
            solution = gamesolver::SolveLevel(lines, solveOptions);
        } catch (const EVentilonError& e) {
            // The level played once already, so this is not expected; say it rather than abort.
            return FileFailure(options, file, "solve", e.Message(), ExitSchemeError);
        }
    }

    if (game)
        ShowState(*panel, game->Scheme());
    if (!options.Png.isEmpty()) {
        const bool written = options.Full ? WriteFieldPng(lines, options.Clicks, options.Png, error)
                                          : WritePng(*panel, options.Png, error);
        if (!written)
            return FileFailure(options, file, "picture", error, ExitUsage);
    }
    if (options.Json || options.JsonLines) {
        QJsonObject report = schemecheck::Report(shown, result);
        report.insert(QStringLiteral("file"), file);
        QJsonArray warningList;
        for (const schemecheck::TWarning& w : warnings)
            warningList.append(QJsonObject{{QStringLiteral("line"), w.Line + 1}, {QStringLiteral("text"), w.Text}});
        report.insert(QStringLiteral("warnings"), warningList);
        if (game)
            report.insert(QStringLiteral("game"), game->GameJson());
        if (options.Solve)
            report.insert(QStringLiteral("solution"), gamesolver::SolutionJson(solution));
        if (options.Solve && result.Ok)
            report.insert(QStringLiteral("search"), gamesolver::SearchJson(solution));
        if (options.JsonLines) {
            report.insert(QStringLiteral("format"), JsonLinesFormat);
            if (!result.Ok) {
                QJsonObject e = report.value(u"error").toObject();
                e.insert(QStringLiteral("kind"), QStringLiteral("scheme"));
                report.insert(QStringLiteral("error"), e);
            }
            WriteJsonLine(stdout, report);
        } else {
            reports.append(report);
        }
    } else {
        Print(result.Ok ? stdout : stderr, TextReport(file, shown, result));
        if (options.Solve && result.Ok)
            Print(stdout, gamesolver::SolutionText(solution) + u'\n');
    }
    int code = result.Ok ? ExitOk : ExitSchemeError;
    if (options.Werror && !warnings.isEmpty())
        code = std::max<int>(code, ExitSchemeError);
    if (options.FailUnsolvable && result.Ok && solution.outcome != gamesolver::TSolveOutcome::Solved)
        code = std::max<int>(code, ExitUnsolvable);
    return code;
}

}  // namespace

int Run(const QStringList& args)
{
    TOptions options;
    QString error;
    if (!ParseArgs(args, options, error)) {
        Print(stderr, QStringLiteral("ventilon-check: %1\n").arg(error) +
                          QCoreApplication::translate("ventilon-check", "Подробнее: ventilon-check --help.\n"));
        return ExitUsage;
    }
    if (!options.Help.isEmpty()) {
        Print(stdout, options.Help);
        return ExitOk;
    }
    if (options.Generate.On)
        return Generate(options.Generate);
    int worst = ExitOk;
    QJsonArray reports;
    for (const QString& file : options.Files)
        worst = std::max(worst, CheckFile(options, file, reports));
    if (options.Json && !reports.isEmpty()) {
        // One file gives one object, as it always did; several give an array of them.
        WriteIndentedJson(stdout, options.Files.size() == 1 ? reports.first() : QJsonValue(reports));
    }
    return worst;
}

}  // namespace checktool
