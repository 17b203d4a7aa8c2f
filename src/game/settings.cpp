#include "game/settings.h"

#include "platform/codec.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/filelock.h"
#include "platform/filepath.h"
#include "platform/inifile.h"
#include "platform/recordstore.h"
#include "platform/translate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {
const QString kAnimation = QStringLiteral("Animation");
const QString kFlag = QStringLiteral("Flag");
const QString kSpeed = QStringLiteral("Speed");
const QString kAltSchemes = QStringLiteral("AltSchemes");
const QString kInterface = QStringLiteral("Interface");
const QString kLanguage = QStringLiteral("Language");
const QString kWindow = QStringLiteral("Window");
const QString kZoom = QStringLiteral("Zoom");

platform::TLanguage ReadLanguageEntry(const platform::TIniFile& ini)
{
    return platform::LanguageFromCode(ini.ReadString(kInterface, kLanguage, QString()),
                                      platform::LanguageFromEnvironment());
}
const platform::TTrText kMissingScheme{
    "TGameSettings", QT_TRANSLATE_NOOP("TGameSettings", "Файл %s с нестандартной схемой для уровня %d не найден.")};
const platform::TTrText kUnreadableScheme{
    "TGameSettings", QT_TRANSLATE_NOOP("TGameSettings", "Файл %s с нестандартной схемой для уровня %d не прочитан.")};

// Why a named scheme file cannot be played: empty when it is a file, else what it is.
QString SchemeFault(const QString& name, int level, const QString& path)
{
    const QFileInfo info(path);
    if (info.isFile())
        return {};
    QString text, why;
    // A folder, FIFO or device is refused before anything is read from it.
    if (info.exists() && !platform::ReadTextFile(path, text, &why))
        return FormatMsg(kUnreadableScheme, name, level) + QLatin1Char('\n') + why;
    return FormatMsg(kMissingScheme, name, level);
}
}  // namespace

QString TGameSettings::Folder(const QString& programDir)
{
    // An installed program's folder is no place to write; only a copy the user keeps in a
    // folder of his own, with its settings file already beside it, is used portably.
    const QString portable = FileName(programDir);
    if (!programDir.isEmpty() && QFileInfo(portable).isFile() &&
        ::faccessat(AT_FDCWD, QFile::encodeName(portable).constData(), W_OK, AT_EACCESS) == 0)
        return programDir;
    return platform::TRecordStore::DefaultFolder();
}

QString TGameSettings::FileName(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("ventilon.ini"));
}

platform::TLanguage TGameSettings::ReadLanguage(const QString& folder)
{
    try {
        return ReadLanguageEntry(platform::TIniFile(FileName(folder)));
    } catch (...) {
        return platform::LanguageFromEnvironment();
    }
}

void TGameSettings::Load(const QString& folder, QWidget* parent, TGameSettings* inFile)
{
    TAltSchemes missing;
    try {
        const platform::TIniFile ini(FileName(folder));
        const TGameSettings defaults;
        AnimFlag = ini.ReadBool(kAnimation, kFlag, defaults.AnimFlag);
        AnimSpeed = ClampSpeed(ini.ReadInteger(kAnimation, kSpeed, defaults.AnimSpeed));
        Language = ReadLanguageEntry(ini);
        Zoom = ClampZoom(ini.ReadInteger(kWindow, kZoom, defaults.Zoom));
        for (int i = 1; i <= LevelCount; ++i) {
            const QString name = ini.ReadString(kAltSchemes, QString::number(i), QString());
            const QString fault =
                name.isEmpty() ? QString() : SchemeFault(name, i, platform::ResolveProgramPath(name, folder));
            if (name.isEmpty()) {
                AltSchemes[i].clear();
            } else if (fault.isEmpty()) {
                // Held in this system's form, so that playing and showing it need no care.
                AltSchemes[i] = platform::WithOwnSeparators(name);
            } else {
                missing[i] = name;
                platform::Dialogs().Message(parent, platform::TMsgKind::Error, fault);
            }
        }
    } catch (...) {
        // The rest of the file is ignored; what was read so far stays.
    }
    if (inFile) {
        *inFile = *this;
        for (int i = 1; i <= LevelCount; ++i)
            if (!missing[i].isEmpty())
                inFile->AltSchemes[i] = missing[i];
    }
}

bool TGameSettings::Save(const QString& folder, QString* error, const TGameSettings* base) const
{
    if (base && *this == *base)
        return true;
    const QString name = FileName(folder);
    QString why;
    if (QDir().mkpath(folder)) {
        const platform::TFileLock lock(name);
        platform::TIniFile ini(name);
        const auto changed = [&](auto field) { return !base || this->*field != base->*field; };
        if (changed(&TGameSettings::AnimFlag))
            ini.WriteBool(kAnimation, kFlag, AnimFlag);
        if (changed(&TGameSettings::AnimSpeed))
            ini.WriteInteger(kAnimation, kSpeed, AnimSpeed);
        for (int i = 1; i <= LevelCount; ++i)
            if (!base || AltSchemes[i] != base->AltSchemes[i])
                ini.WriteString(kAltSchemes, QString::number(i), AltSchemes[i]);
        if (changed(&TGameSettings::Language))
            ini.WriteString(kInterface, kLanguage, platform::LanguageCode(Language));
        // Only a choice the player made is kept; without one the next start picks again.
        if (Zoom > 0 && changed(&TGameSettings::Zoom))
            ini.WriteInteger(kWindow, kZoom, Zoom);
        if (ini.UpdateFile(&why))
            return true;
    } else {
        why = QCoreApplication::translate("TGameSettings", "не удалось создать папку '%1'")
                  .arg(QDir::toNativeSeparators(folder));
    }
    // The settings stay in force for this run; the player learns they will not survive it.
    if (error)
        *error = QCoreApplication::translate("TGameSettings", "Не удалось записать настройки в файл '%1' (%2)")
                     .arg(QDir::toNativeSeparators(name), why);
    return false;
}
