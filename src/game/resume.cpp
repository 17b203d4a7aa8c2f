#include "game/resume.h"

#include "game/gamemodel.h"
#include "platform/inifile.h"
#include "platform/recordstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <algorithm>

namespace gameresume {

namespace {

const QString kSection = QStringLiteral("Game");

// Levels 1-3 in place, 4-6 and 7-10 each a shuffle of their own group, as the game deals them.
bool ValidOrder(const TGameModel::TLevelOrder& order)
{
    const auto group = [&](int from, int to) {
        std::array<bool, TGameModel::LevelCount + 1> seen{};
        for (int n = from; n <= to; ++n) {
            const int v = order[size_t(n)];
            if (v < from || v > to || seen[size_t(v)])
                return false;
            seen[size_t(v)] = true;
        }
        return true;
    };
    return order[1] == 1 && order[2] == 2 && order[3] == 3 && group(4, 6) && group(7, TGameModel::LevelCount);
}

}  // namespace

QString FileName()
{
    return QDir(platform::TRecordStore::DefaultFolder()).filePath(QStringLiteral("resume.ini"));
}

void MoveOldFile(const QString& configHome, const QString& file)
{
    const QStringList folders{QDir(configHome).filePath(QStringLiteral("Вентилон")),
                              QDir(configHome).filePath(QStringLiteral("Ventilon"))};
    QStringList old;
    for (const QString& folder : folders) {
        const QFileInfo info(QDir(folder).filePath(QStringLiteral("resume.ini")));
        // The new folder may be one of these on a file system that ignores letter case.
        if (info.isFile() && info.absoluteFilePath() != QFileInfo(file).absoluteFilePath())
            old << info.absoluteFilePath();
    }
    if (old.isEmpty() || QFileInfo::exists(file))
        return;
    std::sort(old.begin(), old.end(), [](const QString& a, const QString& b) {
        return QFileInfo(a).lastModified() > QFileInfo(b).lastModified();
    });
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Moved, or copied when the folders lie on different disks; the old one stays if neither works.
    if (!QFile::rename(old.first(), file) && !(QFile::copy(old.first(), file) && QFile::remove(old.first())))
        return;
    for (qsizetype i = 1; i < old.size(); ++i)
        QFile::remove(old[i]);
    for (const QString& folder : folders)
        QDir().rmdir(folder);  // only when empty
}

std::optional<TGameProgress> Kept(const TGameModel& game)
{
    if (game.GameOver() || game.DesignMode())
        return std::nullopt;
    TGameProgress p;
    p.Level = game.Level();
    p.Score = game.Score();
    p.SpareCrystals = game.SpareCrystals();
    p.Hints = game.Hints();
    for (int n = 1; n <= TGameModel::LevelCount; ++n)
        p.LevelOrder[size_t(n)] = game.LevelOrder(n);
    if (game.InCrash()) {
        if (p.SpareCrystals <= 0)
            return std::nullopt;
        p.SpareCrystals -= 1;
        p.Score = std::max(0, p.Score - TGameModel::CrashPenalty);
    }
    return p;
}

bool Save(const QString& path, const TGameProgress& progress, QString* error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error)
            *error = QCoreApplication::translate("Resume", "не удалось создать папку '%1'")
                         .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
        return false;
    }
    platform::TIniFile ini(path);
    ini.WriteInteger(kSection, QStringLiteral("Level"), progress.Level);
    ini.WriteInteger(kSection, QStringLiteral("Score"), progress.Score);
    ini.WriteInteger(kSection, QStringLiteral("SpareCrystals"), progress.SpareCrystals);
    ini.WriteInteger(kSection, QStringLiteral("Hints"), progress.Hints);
    QStringList order;
    for (int n = 1; n <= TGameModel::LevelCount; ++n)
        order << QString::number(progress.LevelOrder[size_t(n)]);
    ini.WriteString(kSection, QStringLiteral("LevelOrder"), order.join(u' '));
    return ini.UpdateFile(error);
}

std::optional<TGameProgress> Load(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const platform::TIniFile ini(path);
    TGameProgress p;
    p.Level = ini.ReadInteger(kSection, QStringLiteral("Level"), 0);
    p.Score = ini.ReadInteger(kSection, QStringLiteral("Score"), -1);
    p.SpareCrystals = ini.ReadInteger(kSection, QStringLiteral("SpareCrystals"), -1);
    p.Hints = ini.ReadInteger(kSection, QStringLiteral("Hints"), -1);
    const QStringList order =
        ini.ReadString(kSection, QStringLiteral("LevelOrder"), QString()).split(u' ', Qt::SkipEmptyParts);
    if (order.size() != TGameModel::LevelCount)
        return std::nullopt;
    for (int n = 1; n <= TGameModel::LevelCount; ++n) {
        bool ok = false;
        p.LevelOrder[size_t(n)] = order[n - 1].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (p.Level < 1 || p.Level > TGameModel::LevelCount || p.Score < 0 || p.Score > TGameModel::InitialScore ||
        p.SpareCrystals < 0 || p.SpareCrystals > TGameModel::InitialSpares || p.Hints < 0 ||
        p.Hints > TGameModel::MaxHints || !ValidOrder(p.LevelOrder))
        return std::nullopt;
    return p;
}

bool Keep(const QString& path, const TGameModel& game, QString* error)
{
    const std::optional<TGameProgress> kept = Kept(game);
    if (!kept || (kept->Level == 1 && kept->SpareCrystals == TGameModel::InitialSpares && kept->Hints == 0)) {
        Clear(path);
        return true;
    }
    return Save(path, *kept, error);
}

void Clear(const QString& path)
{
    QFile::remove(path);
}

QString Question(const TGameProgress& progress)
{
    return QCoreApplication::translate("Resume", "Продолжить игру с уровня %1 (счёт %2)?")
        .arg(progress.Level)
        .arg(progress.Score);
}

QString CloseQuestion(const QString& path, const QString& why)
{
    return QCoreApplication::translate("Resume", "Не удалось сохранить игру в файл '%1' (%2). Закрыть окно без неё?")
        .arg(QDir::toNativeSeparators(path), why);
}

void Continue(TGameModel& game, const TGameProgress& progress)
{
    game.SetLevelOrder(progress.LevelOrder);
    game.SetSpareCrystals(progress.SpareCrystals);
    game.SetScore(progress.Score);
    game.SetHints(progress.Hints);
    game.StartLevel(progress.Level, false);
}

}  // namespace gameresume
