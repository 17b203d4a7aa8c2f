// A game to come back to: what the game window keeps of a game in progress when it closes (a
// small file in the per-user configuration folder), and the game it continues at the next start.
#pragma once

#include <QString>
#include <array>
#include <optional>

class TGameModel;

// Enough of a game to go on with it: switches are not kept, its level starts again.
struct TGameProgress {
    int Level = 1;
    int Score = 0;
    int SpareCrystals = 0;
    int Hints = 0;
    std::array<int, 11> LevelOrder{};  // 1..10: the scheme played at each level
    bool operator==(const TGameProgress&) const = default;
};

namespace gameresume {

// "resume.ini" in the per-user configuration folder.
QString FileName();

// What to keep if the window closed now; none for a finished or lost game and while the designer
// is open. A crystal breaking as the window closes counts as broken.
std::optional<TGameProgress> Kept(const TGameModel& game);

// Writes the file atomically; false with the reason when that fails.
bool Save(const QString& path, const TGameProgress& progress, QString* error = nullptr);
// The kept game; none when there is no file or it does not hold a game that can be played.
std::optional<TGameProgress> Load(const QString& path);
void Clear(const QString& path);

// The question asked at start.
QString Question(const TGameProgress& progress);
// Puts the kept game in place of the one just begun and starts its level.
void Continue(TGameModel& game, const TGameProgress& progress);

}  // namespace gameresume
