// What the about box tells of the running system: its name and release, and free memory.
#pragma once

#include <QString>

namespace platform {

// The name of a Windows release by its version numbers; empty when it has none.
QString WindowsVersionName(int major, int minor, bool nt);

// The system's name ("Debian 12", "Windows XP"), empty when unknown.
QString OsName();
// The system's build or release number as text ("6.1.0-18-amd64", "2600").
QString OsBuild();
// The name, then " (Build ", the build and ")"; without a name it starts with " (Build ".
QString OsLabelText(const QString& name, const QString& build);

// Free physical memory in kilobytes (bytes / 1024, rounded down); -1 when unknown.
long long FreeMemoryKb();

}  // namespace platform
