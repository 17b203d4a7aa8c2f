#include "scheme/levels.h"

#include "platform/codec.h"
#include "platform/errors.h"

#include <QCoreApplication>
#include <QFile>

namespace levels {

QString LevelResourceName(int n)
{
    return QStringLiteral("RLEVEL%1").arg(n);
}

QByteArray LevelBytes(const QString& name)
{
    // Level names are looked up ignoring letter case; the resources are stored upper case.
    const QString upper = name.trimmed().toUpper();
    if (upper.isEmpty() || upper.contains(QLatin1Char('/')))
        return {};
    QFile f(QStringLiteral(":/levels/") + upper);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    if (bytes.isNull())
        bytes = QByteArray("");  // an existing but empty resource is not "missing"
    return bytes;
}

QStringList LevelLines(const QString& name)
{
    const QByteArray bytes = LevelBytes(name);
    if (bytes.isNull())
        throw EVentilonError(FormatMsg(QCoreApplication::translate("Levels", "Нет встроенной схемы '%s'"), name));
    return platform::SplitLines(platform::FromCp1251(bytes));
}

QStringList LevelLines(int n)
{
    return LevelLines(LevelResourceName(n));
}

}  // namespace levels
