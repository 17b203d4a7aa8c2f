#include "platform/filepath.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

QString WithOwnSeparators(const QString& name)
{
#ifdef Q_OS_WIN
    return QDir::fromNativeSeparators(name);
#else
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n;
#endif
}

QString ProgramDir()
{
    return QCoreApplication::applicationDirPath();
}

QString MakeRelativePath(const QString& fullName, const QString& programDir)
{
    const QChar sep = QLatin1Char('/');
    QString p = WithOwnSeparators(programDir);
    if (!p.endsWith(sep))
        p += sep;
    const QString full = WithOwnSeparators(fullName);
    const qsizetype nameAt = full.lastIndexOf(sep) + 1;
    const QString f = full.left(nameAt);

    qsizetype common = -1;  // index of the last separator of the equal leading part
    for (qsizetype i = 0; i < p.size() && i < f.size() && p.at(i) == f.at(i); ++i)
        if (p.at(i) == sep)
            common = i;
    if (common < 0)
        return fullName;

    const qsizetype up = p.mid(common + 1).count(sep);
    QString result;
    for (qsizetype i = 0; i < up; ++i)
        result += QStringLiteral("../");
    result += f.mid(common + 1);
    result += full.mid(nameAt);
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(result);
#else
    return result;
#endif
}

QString ResolveProgramPath(const QString& name, const QString& programDir)
{
    const QString n = WithOwnSeparators(name);
    if (QDir::isAbsolutePath(n))
        return QDir::cleanPath(n);
    return QDir::cleanPath(QDir(programDir).filePath(n));
}

}  // namespace platform
