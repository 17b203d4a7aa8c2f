// A game to come back to: what the game window keeps of a game in progress (a small file in the
// per-user folder, brought up to date at every level start, every crystal lost and the close),
// and the game it continues at the next start.
#pragma once

#include "game/gamemodel.h"

#include <QString>
#include <optional>

// Enough of a game to go on with it: switches are not kept, its level starts again.
struct TGameProgress {
    int Level = 1;
    int Score = 0;
    int SpareCrystals = 0;
    int Hints = 0;
    TGameModel::TLevelOrder LevelOrder{};  // the scheme played at each level
    bool operator==(const TGameProgress&) const = default;
};

namespace gameresume {

// "resume.ini" in the per-user folder, whatever the program's name or language.
QString FileName();
// Earlier versions kept the file in a folder named after the translated title ("Вентилон" or
// "Ventilon" under configHome). Unless file is there already, the newer of those two moves to
// file, the other is dropped, and the old folders go when nothing else is left in them.
void MoveOldFile(const QString& configHome, const QString& file);

// What to keep if the window closed now; none for a finished or lost game and while the designer
// is open. A crystal breaking as the window closes counts as broken.
std::optional<TGameProgress> Kept(const TGameModel& game);

// Writes the file atomically; false with the reason when that fails, the old file whole.
bool Save(const QString& path, const TGameProgress& progress, QString* error = nullptr);
// Brings the file up to date with the game as Kept sees it: written, or removed when there is
// nothing to keep. A new game's first level with nothing lost yet keeps nothing either: it is
// what a new start gives. False with the reason when the write failed.
bool Keep(const QString& path, const TGameModel& game, QString* error = nullptr);
// The kept game; none when there is no file or it does not hold a game that can be played.
std::optional<TGameProgress> Load(const QString& path);
void Clear(const QString& path);

// The question asked at start.
QString Question(const TGameProgress& progress);
// The question when the game cannot be kept as the window closes; why is Save's reason.
QString CloseQuestion(const QString& path, const QString& why);
// Puts the kept game in place of the one just begun and starts its level.
void Continue(TGameModel& game, const TGameProgress& progress);

}  // namespace gameresume
