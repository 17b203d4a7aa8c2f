#include "platform/buildinfo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <cstdio>
#include <cstring>

namespace platform {

namespace {
QString Defined(const char* value)
{
    return QString::fromUtf8(value).trimmed();
}
}  // namespace

QString ProgramVersion()
{
#ifdef VENTILON_VERSION
    const QString v = Defined(VENTILON_VERSION);
    if (!v.isEmpty())
        return v;
#endif
    return QStringLiteral("unknown");
}

QString ContactEmail()
{
#ifdef VENTILON_EMAIL
    return Defined(VENTILON_EMAIL);
#else
    return {};
#endif
}

QString WebSite()
{
#ifdef VENTILON_WEBSITE
    return Defined(VENTILON_WEBSITE);
#else
    return {};
#endif
}

QString DocumentationLink()
{
    QString installed;
#ifdef VENTILON_DOCDIR
    installed = QDir(Defined(VENTILON_DOCDIR)).filePath(QStringLiteral("README.md"));
#endif
    if (QCoreApplication::instance()) {
        const QString moved = QDir(QCoreApplication::applicationDirPath())
                                  .absoluteFilePath(QStringLiteral("../share/doc/ventilon/README.md"));
        if (QFileInfo(moved).isFile())
            installed = QDir::cleanPath(moved);
    }
    if (installed.isEmpty())
        return {};
    return QUrl::fromLocalFile(installed).toString();
}

QString VersionText(const QString& programName)
{
    QString text = programName + QLatin1Char(' ') + ProgramVersion() + QLatin1Char('\n');
    const auto say = [](const char* t) { return QCoreApplication::translate("InfoOptions", t); };
    if (!ContactEmail().isEmpty())
        text += say(QT_TRANSLATE_NOOP("InfoOptions", "Почта: ")) + ContactEmail() + QLatin1Char('\n');
    if (!WebSite().isEmpty())
        text += say(QT_TRANSLATE_NOOP("InfoOptions", "Сайт: ")) + WebSite() + QLatin1Char('\n');
    else if (!DocumentationLink().isEmpty())
        text += say(QT_TRANSLATE_NOOP("InfoOptions", "Документация: ")) + DocumentationLink() + QLatin1Char('\n');
    return text;
}

QString HelpText(const QCommandLineParser& parser, const QString& programName, const QString& usageArguments)
{
    const auto say = [](const char* text) { return QCoreApplication::translate("InfoOptions", text); };
    QStringList lines = parser.helpText().split(QLatin1Char('\n'));
    if (!lines.isEmpty()) {
        lines[0] = say(QT_TRANSLATE_NOOP("InfoOptions", "Использование: %1 [параметры]")).arg(programName);
        if (!usageArguments.isEmpty())
            lines[0] += QLatin1Char(' ') + usageArguments;
    }
    // Qt's headings as Qt gives them, translated or not (looked up in Qt's translation, so kept
    // out of ours).
    static const char* const kQtOptions = "Options:";
    static const char* const kQtArguments = "Arguments:";
    const QString options = QCoreApplication::translate("QCommandLineParser", kQtOptions);
    const QString arguments = QCoreApplication::translate("QCommandLineParser", kQtArguments);
    for (QString& line : lines) {
        if (line == options)
            line = say(QT_TRANSLATE_NOOP("InfoOptions", "Параметры:"));
        else if (line == arguments)
            line = say(QT_TRANSLATE_NOOP("InfoOptions", "Аргументы:"));
    }
    return lines.join(QLatin1Char('\n'));
}

int AnswerInfoOptions(int argc, char** argv, const QString& programName, const char* description,
                      const std::function<TLanguage()>& language)
{
    // Only then is a core application made: the game's own needs a display.
    bool asked = false;
    for (int i = 1; i < argc && !asked; ++i)
        for (const char* o : {"--help", "-h", "--version", "-v"})
            asked = asked || std::strcmp(argv[i], o) == 0;
    if (!asked)
        return -1;
    QCoreApplication core(argc, argv);
    SetUpLanguage(language ? language() : LanguageFromEnvironment());
    const auto say = [](const char* text) { return QCoreApplication::translate("InfoOptions", text); };
    QCommandLineParser parser;
    parser.setApplicationDescription(say(description));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  say(QT_TRANSLATE_NOOP("InfoOptions", "Показать эту справку и выйти.")));
    const QCommandLineOption version(
        QStringList{QStringLiteral("v"), QStringLiteral("version")},
        say(QT_TRANSLATE_NOOP("InfoOptions", "Показать версию и где прочесть о программе, и выйти.")));
    parser.addOption(help);
    parser.addOption(version);
    // Qt's own options (-platform, -style, ...) are not ours to refuse.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.parse(core.arguments());
    QString text = VersionText(programName);
    if (parser.isSet(help))
        text = HelpText(parser, programName);
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    return 0;
}

QString GroupDigits(long long value)
{
    const bool negative = value < 0;
    // Through unsigned, so the smallest value has a magnitude too.
    const QString digits = QString::number(negative ? 0ULL - static_cast<unsigned long long>(value)
                                                    : static_cast<unsigned long long>(value));
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QChar(0x00A0);
        out += digits.at(i);
    }
    return negative ? QLatin1Char('-') + out : out;
}

}  // namespace platform
