#include "game/settings.h"

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/filepath.h"
#include "platform/inifile.h"
#include "platform/translate.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {
const QString kAnimation = QStringLiteral("Animation");
const QString kFlag = QStringLiteral("Flag");
const QString kSpeed = QStringLiteral("Speed");
const QString kAltSchemes = QStringLiteral("AltSchemes");
const QString kInterface = QStringLiteral("Interface");
const QString kLanguage = QStringLiteral("Language");

platform::TLanguage ReadLanguageEntry(const platform::TIniFile& ini)
{
    return platform::LanguageFromCode(ini.ReadString(kInterface, kLanguage, QString()),
                                      platform::LanguageFromEnvironment());
}
const platform::TTrText kMissingScheme{
    "TGameSettings", QT_TRANSLATE_NOOP("TGameSettings", "Файл %s с нестандартной схемой для уровня %d не найден.")};
}  // namespace

QString TGameSettings::FileName(const QString& programDir)
{
    return QDir(programDir).filePath(QStringLiteral("ventilon.ini"));
}

platform::TLanguage TGameSettings::ReadLanguage(const QString& programDir)
{
    try {
        return ReadLanguageEntry(platform::TIniFile(FileName(programDir)));
    } catch (...) {
        return platform::LanguageFromEnvironment();
    }
}

void TGameSettings::Load(const QString& programDir, QWidget* parent)
{
    try {
        const platform::TIniFile ini(FileName(programDir));
        AnimFlag = ini.ReadBool(kAnimation, kFlag, true);
        AnimSpeed = std::clamp(ini.ReadInteger(kAnimation, kSpeed, 10), 1, 10);
        Language = ReadLanguageEntry(ini);
        for (int i = 1; i <= LevelCount; ++i) {
            const QString name = ini.ReadString(kAltSchemes, QString::number(i), QString());
            if (name.isEmpty()) {
                AltSchemes[i].clear();
            } else if (QFileInfo(platform::ResolveProgramPath(name, programDir)).isFile()) {
                // Held in this system's form, so that playing and showing it need no care.
                AltSchemes[i] = platform::WithOwnSeparators(name);
            } else {
                platform::Dialogs().Message(parent, platform::TMsgKind::Error,
                                            FormatMsg(kMissingScheme, name, i));
            }
        }
    } catch (...) {
        // The rest of the file is ignored; what was read so far stays.
    }
}

void TGameSettings::Save(const QString& programDir) const
{
    try {
        platform::TIniFile ini(FileName(programDir));
        ini.WriteBool(kAnimation, kFlag, AnimFlag);
        ini.WriteInteger(kAnimation, kSpeed, AnimSpeed);
        for (int i = 1; i <= LevelCount; ++i)
            ini.WriteString(kAltSchemes, QString::number(i), AltSchemes[i]);
        ini.WriteString(kInterface, kLanguage, platform::LanguageCode(Language));
        ini.UpdateFile();
    } catch (...) {
        // A settings file that cannot be written leaves the settings in force for this run.
    }
}
