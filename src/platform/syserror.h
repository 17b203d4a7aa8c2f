// Why a file operation failed, in the interface language: the C library's text follows the
// system's locale instead, which need not be the game's language (a Russian game in an English or
// C locale said "File too large" beside "Нет свободного места на устройстве").
#pragma once

#include <QString>

namespace platform {

// The reason for errno value err, translated like the program's other texts; an error with no
// text of ours gives its number.
QString SystemErrorText(int err);
// The same for a reason Qt gave (QFileDevice::errorString(), made from errno); a message of
// Qt's own comes back as it is.
QString SystemErrorText(const QString& qtReason);

}  // namespace platform
