#include "platform/sysinfo.h"

#include <QFile>
#include <QOperatingSystemVersion>
#include <QSysInfo>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace platform {

QString WindowsVersionName(int major, int minor, bool nt)
{
    switch (major) {
    case 3: return QStringLiteral("Windows NT 3.51");
    case 4:
        if (minor == 10)
            return QStringLiteral("Windows 98");
        if (minor == 90)
            return QStringLiteral("Windows Me");
        return nt ? QStringLiteral("Windows NT 4.0") : QStringLiteral("Windows 95");
    case 5:
        if (minor == 0)
            return QStringLiteral("Windows 2000");
        if (minor == 1)
            return QStringLiteral("Windows XP");
        if (minor == 2)
            return QStringLiteral("Windows 2003 Server");
        return {};
    default: return {};
    }
}

QString OsName()
{
#if defined(Q_OS_WIN)
    const auto v = QOperatingSystemVersion::current();
    return WindowsVersionName(v.majorVersion(), v.minorVersion(), true);
#else
    QString type = QSysInfo::productType();
    if (type.isEmpty() || type == QLatin1String("unknown"))
        type = QSysInfo::kernelType();
    if (!type.isEmpty())
        type[0] = type[0].toUpper();
    const QString version = QSysInfo::productVersion();
    if (version.isEmpty() || version == QLatin1String("unknown"))
        return type;
    return type + QLatin1Char(' ') + version;
#endif
}

QString OsBuild()
{
#if defined(Q_OS_WIN)
    return QString::number(QOperatingSystemVersion::current().microVersion());
#else
    return QSysInfo::kernelVersion();
#endif
}

QString OsLabelText(const QString& name, const QString& build)
{
    return name + QStringLiteral(" (Build ") + build + QLatin1Char(')');
}

long long FreeMemoryKb()
{
#if defined(Q_OS_WIN)
    MEMORYSTATUSEX st;
    st.dwLength = sizeof(st);
    if (!GlobalMemoryStatusEx(&st))
        return -1;
    return static_cast<long long>(st.ullAvailPhys / 1024);
#else
    // What the system could hand out now without swapping; the plain free pages undercount
    // badly on a system with a large page cache.
    QFile f(QStringLiteral("/proc/meminfo"));
    if (f.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = f.readAll().split('\n');
        for (const QByteArray& line : lines) {
            if (line.startsWith("MemAvailable:")) {
                bool ok = false;
                const long long kb = line.mid(13).trimmed().split(' ').value(0).toLongLong(&ok);
                if (ok)
                    return kb;
            }
        }
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long size = sysconf(_SC_PAGESIZE);
    if (pages < 0 || size < 0)
        return -1;
    return static_cast<long long>(pages) * size / 1024;
#endif
}

}  // namespace platform
