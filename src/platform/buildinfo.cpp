#include "platform/buildinfo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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
    if (!ContactEmail().isEmpty())
        text += QStringLiteral("E-mail: ") + ContactEmail() + QLatin1Char('\n');
    if (!WebSite().isEmpty())
        text += QStringLiteral("Web: ") + WebSite() + QLatin1Char('\n');
    else if (!DocumentationLink().isEmpty())
        text += QStringLiteral("Documentation: ") + DocumentationLink() + QLatin1Char('\n');
    return text;
}

int AnswerInfoOptions(int argc, char** argv, const QString& programName, const QString& description)
{
    // Only then is a core application made: the game's own needs a display.
    bool asked = false;
    for (int i = 1; i < argc && !asked; ++i)
        for (const char* o : {"--help", "-h", "--version", "-v"})
            asked = asked || std::strcmp(argv[i], o) == 0;
    if (!asked)
        return -1;
    QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and where to read about the program, and exit."));
    parser.addOption(help);
    parser.addOption(version);
    // Qt's own options (-platform, -style, ...) are not ours to refuse.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.parse(core.arguments());
    QString text = VersionText(programName);
    if (parser.isSet(help)) {
        // Named as installed, not by the path it was started with.
        QStringList lines = parser.helpText().split(QLatin1Char('\n'));
        lines[0] = QStringLiteral("Usage: %1 [options]").arg(programName);
        text = lines.join(QLatin1Char('\n'));
    }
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
