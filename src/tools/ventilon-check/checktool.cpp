#include "checktool.h"

#include "platform/codec.h"

#include <QFile>
#include <QJsonDocument>
#include <QTextStream>
#include <cstdio>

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
        "Usage: ventilon-check [--json] [--click NAME]... FILE\n"
        "Loads a scheme file (Windows-1251; - reads standard input) as the game does and reports it.\n"
        "  --click NAME  toggle the switch of source NAME after loading (repeatable, in order)\n"
        "  --json        print the translated map, sources, terminals, joints and gates as JSON\n"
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
            if (i + 1 >= args.size()) {
                error = QStringLiteral("--click needs a source name");
                return false;
            }
            options.Clicks << args[++i];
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
        text = platform::FromCp1251(in.readAll());
    } else if (!platform::ReadTextFile(file, text, &error)) {
        error = QStringLiteral("cannot read %1: %2").arg(file, error);
        return false;
    }
    lines = platform::SplitLines(text);
    return true;
}

bool ApplyClicks(TLogSchemeModel& model, const QStringList& clicks, schemecheck::TLoadResult& result, QString& error)
{
    for (const QString& name : clicks) {
        if (!result.Ok)
            break;
        if (!schemecheck::Click(model, name, result)) {
            error = QStringLiteral("the scheme has no source named '%1'").arg(name);
            return false;
        }
    }
    return true;
}

QString TextReport(const TOptions& options, const TLogSchemeModel& model, const schemecheck::TLoadResult& result)
{
    if (result.Ok)
        return QStringLiteral("%1: %2\n").arg(options.File, schemecheck::Summary(model));
    return QStringLiteral("%1:%2: %3\n").arg(options.File).arg(result.Line + 1).arg(result.Message);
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

    TLogSchemeModel model;
    schemecheck::ApplyGameSettings(model);
    schemecheck::TLoadResult result = schemecheck::LoadLikeGame(model, lines);
    if (result.Ok && !ApplyClicks(model, options.Clicks, result, error)) {
        Print(stderr, QStringLiteral("ventilon-check: %1\n").arg(error));
        return ExitUsage;
    }

    if (options.Json)
        Print(stdout, QString::fromUtf8(QJsonDocument(schemecheck::Report(model, result)).toJson(QJsonDocument::Indented)));
    else
        Print(result.Ok ? stdout : stderr, TextReport(options, model, result));
    return result.Ok ? ExitOk : ExitSchemeError;
}

}  // namespace checktool
