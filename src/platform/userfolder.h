// The one folder of the player's own files (settings, records, the game kept to resume):
// $XDG_CONFIG_HOME/ventilon, else ~/.config/ventilon, whatever the program is called or speaks.
#pragma once

#include <QString>

namespace platform {

// The user's configuration folder ($XDG_CONFIG_HOME, else ~/.config). With HOME unset it is
// taken from the home the system's user database names, never from the root folder.
QString ConfigHome();
// The user's data folder ($XDG_DATA_HOME, else ~/.local/share), found the same way.
QString DataHome();
// ConfigHome() followed by "ventilon".
QString UserFolder();

}  // namespace platform
