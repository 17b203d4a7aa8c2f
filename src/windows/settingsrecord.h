// The player's settings as one record, each field's default and rule beside it: what the
// settings file keeps (game/settings.h), the game plays with and the settings dialog shows.
#pragma once

#include "platform/language.h"
#include "scheme/levels.h"

#include <QString>
#include <algorithm>
#include <array>

struct TSettingsRecord {
    static constexpr int LevelCount = levels::LevelCount;
    // Indexed by level 1..LevelCount; [0] unused.
    using TAltSchemes = std::array<QString, LevelCount + 1>;

    // The flow of the current is animated.
    bool AnimFlag = true;
    // The animation's speed, MinSpeed slowest .. MaxSpeed fastest; anything else counts as the
    // nearer end.
    static constexpr int MinSpeed = 1;
    static constexpr int MaxSpeed = 10;
    int AnimSpeed = MaxSpeed;
    static int ClampSpeed(int speed) { return std::clamp(speed, MinSpeed, MaxSpeed); }
    // The scheme file played at each level instead of the built-in one, as chosen (relative to
    // the settings' folder); empty for none.
    TAltSchemes AltSchemes;
    // The interface language; without an entry in the file, what the environment asks for.
    platform::TLanguage Language = platform::TLanguage::Russian;
    // How many times the game window is enlarged, 1..MaxZoom; 0 while the player has not chosen,
    // when the window picks by the screen.
    static constexpr int MaxZoom = 4;
    int Zoom = 0;
    static int ClampZoom(int zoom) { return std::clamp(zoom, 0, MaxZoom); }

    bool operator==(const TSettingsRecord&) const = default;
};

// Period of the flow animation at an animation speed, in milliseconds.
inline int AnimPeriodForSpeed(int speed)
{
    return 1100 - 100 * TSettingsRecord::ClampSpeed(speed);
}
