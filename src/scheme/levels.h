// The ten built-in level schemes, stored as Windows-1251 text resources "RLEVEL1" .. "RLEVEL10".
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace levels {

constexpr int LevelCount = 10;

// The resource name of built-in level n: "RLEVEL" followed by n in decimal.
QString LevelResourceName(int n);

// The raw bytes of a level resource, found by name ignoring letter case; a null array when
// there is no such resource.
QByteArray LevelBytes(const QString& name);

// The lines of a level resource. Throws EVentilonError when there is no such resource.
QStringList LevelLines(const QString& name);
QStringList LevelLines(int n);

}  // namespace levels
