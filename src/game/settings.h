// The settings file "ventilon.ini" of the player's settings record: in the program's folder for
// portable use, else in the per-user folder beside the records.
#pragma once

#include "windows/settingsrecord.h"

#include <QString>

class QWidget;

struct TGameSettings : TSettingsRecord {
    // The folder that holds the settings file: programDir when it already holds a ventilon.ini
    // that can be written (portable use), otherwise the user's configuration folder, where the
    // records are kept. Relative scheme names are taken from this folder.
    static QString Folder(const QString& programDir);
    // folder followed by "ventilon.ini".
    static QString FileName(const QString& folder);
    // Only the language of the settings file in folder, read before any window is made.
    static platform::TLanguage ReadLanguage(const QString& folder);

    bool operator==(const TGameSettings&) const = default;

    // Reads the settings file in folder; a missing file or key gives the default. A scheme
    // file's name is kept as read, with this system's folder separators. A named scheme file
    // that does not exist (relative names taken from folder) is reported, one error box per
    // level in level order, and its level keeps the built-in scheme. Any other failure ends the
    // reading silently with what was read so far. inFile (when given) receives the settings as
    // the file holds them, the names of the missing scheme files too, for Save's base.
    void Load(const QString& folder, QWidget* parent = nullptr, TGameSettings* inFile = nullptr);
    // Writes into the file in folder (made when missing) every key, the empty ones too; with a
    // base, only the keys whose values differ from it, so that what another copy of the program
    // wrote meanwhile stays (nothing is written when nothing differs). The file is read afresh
    // and written under a lock against the other copies. When writing fails the old file stays
    // as it was, and error (when given) says which file and why.
    bool Save(const QString& folder, QString* error = nullptr, const TGameSettings* base = nullptr) const;
};
