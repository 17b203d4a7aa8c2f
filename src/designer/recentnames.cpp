#include "designer/recentnames.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace recentnames {

QStringList MenuNames(const QStringList& files)
{
    QHash<QString, int> uses;
    for (const QString& f : files)
        ++uses[QFileInfo(f).fileName()];
    QStringList names;
    for (const QString& f : files) {
        const QFileInfo info(f);
        const QString name = info.fileName();
        QString text = uses.value(name) > 1
                           ? QStringLiteral("%1 — %2").arg(name, QDir::toNativeSeparators(info.absolutePath()))
                           : name;
        names << text.replace(u'&', QStringLiteral("&&"));
    }
    return names;
}

}  // namespace recentnames
