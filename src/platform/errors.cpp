#include "platform/errors.h"

namespace {
// Replaces the first %s or %d in pattern by the argument.
QString ReplaceFirst(const QString& pattern, const QString& spec, const QString& value)
{
    const qsizetype at = pattern.indexOf(spec);
    if (at < 0)
        return pattern;
    QString r = pattern;
    r.replace(at, spec.size(), value);
    return r;
}
}  // namespace

QString FormatMsg(const QString& pattern, const QString& a)
{
    return ReplaceFirst(pattern, QStringLiteral("%s"), a);
}

QString FormatMsg(const QString& pattern, long long a)
{
    return ReplaceFirst(pattern, QStringLiteral("%d"), QString::number(a));
}

QString FormatMsg(const QString& pattern, const QString& a, long long b)
{
    return FormatMsg(FormatMsg(pattern, a), b);
}
