#include "platform/userfolder.h"

#include <QDir>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

QString HomeFromUserDatabase()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return QFile::decodeName(found->pw_dir);
}

// Qt's own answer while HOME is set; without it Qt would build the name on the root folder
// ("//.config"), so the folder is worked out as Qt would from the user's real home.
QString Location(QStandardPaths::StandardLocation location, const char* variable, const char* below,
                 const char* belowInTests)
{
    if (!qEnvironmentVariableIsEmpty("HOME"))
        return QStandardPaths::writableLocation(location);
    const QString own = qEnvironmentVariable(variable);
    if (!QStandardPaths::isTestModeEnabled() && QDir::isAbsolutePath(own))
        return QDir::cleanPath(own);
    QString home = HomeFromUserDatabase();
    if (home.isEmpty())
        home = QDir::rootPath();
    return QDir::cleanPath(home + QLatin1Char('/') +
                           QLatin1String(QStandardPaths::isTestModeEnabled() ? belowInTests : below));
}

}  // namespace

QString ConfigHome()
{
    return Location(QStandardPaths::GenericConfigLocation, "XDG_CONFIG_HOME", ".config", ".qttest/config");
}

QString DataHome()
{
    return Location(QStandardPaths::GenericDataLocation, "XDG_DATA_HOME", ".local/share", ".qttest/share");
}

QString UserFolder()
{
    return ConfigHome() + QStringLiteral("/ventilon");
}

}  // namespace platform
