// The player's settings (animation, its speed, a scheme file of his own per level), kept in the
// settings file "ventilon.ini" in the program's folder.
#pragma once

#include "platform/language.h"

#include <QString>
#include <array>

class QWidget;

// Period of the flow animation at an animation speed of 1..10, in milliseconds.
inline int AnimPeriodForSpeed(int speed) { return 1100 - 100 * speed; }

struct TGameSettings {
    static constexpr int LevelCount = 10;

    bool AnimFlag = true;
    int AnimSpeed = 10;  // 1 slowest .. 10 fastest
    // AltSchemes[level] for level 1..10 ([0] unused): the scheme file played at that level
    // instead of the built-in one, as chosen (relative to the program's folder); empty for none.
    std::array<QString, LevelCount + 1> AltSchemes;
    // The interface language; without an entry in the file, what the environment asks for.
    platform::TLanguage Language = platform::TLanguage::Russian;

    // programDir followed by "ventilon.ini".
    static QString FileName(const QString& programDir);
    // Only the language of the settings file, read before any window is made.
    static platform::TLanguage ReadLanguage(const QString& programDir);

    // Reads the settings file; a missing file or key gives the default. A scheme file's name is
    // kept as read, with this system's folder separators. A named scheme file that
    // does not exist is reported, one error box per level in level order, and its level keeps
    // the built-in scheme. Any other failure ends the reading silently with what was read so far.
    void Load(const QString& programDir, QWidget* parent = nullptr);
    // Writes every key, the empty ones too; a file that cannot be written is ignored silently.
    void Save(const QString& programDir) const;
};
