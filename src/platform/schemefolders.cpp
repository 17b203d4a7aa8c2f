#include "platform/schemefolders.h"

#include "platform/filelock.h"
#include "platform/inifile.h"
#include "platform/userfolder.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {
const QString kSection = QStringLiteral("Folders");
const QString kLast = QStringLiteral("LastFolder");
const QString kRecent = QStringLiteral("Recent%1");
const QString kDesigner = QStringLiteral("Designer");

bool Writable(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}
}  // namespace

void TSchemeFolders::SetSettingsFile(const QString& fileName)
{
    FFile = fileName;
    FLastFolder.clear();
    FRecent.clear();
    FGeometry = QRect();
}

// The file is read again each time: the designer, the settings dialog and the game window all
// change it, and the settings dialog rewrites its own keys in between.
void TSchemeFolders::Load() const
{
    if (FFile.isEmpty())
        return;
    const TIniFile ini(FFile);
    FLastFolder = ini.ReadString(kSection, kLast, QString());
    FRecent.clear();
    for (int i = 1; i <= RecentCount; ++i) {
        const QString f = ini.ReadString(kSection, kRecent.arg(i), QString());
        if (!f.isEmpty())
            FRecent << f;
    }
    const QRect r(ini.ReadInteger(kDesigner, QStringLiteral("Left"), 0),
                  ini.ReadInteger(kDesigner, QStringLiteral("Top"), 0),
                  ini.ReadInteger(kDesigner, QStringLiteral("Width"), 0),
                  ini.ReadInteger(kDesigner, QStringLiteral("Height"), 0));
    FGeometry = r.width() > 0 && r.height() > 0 ? r : QRect();
}

void TSchemeFolders::Store() const
{
    if (FFile.isEmpty())
        return;
    // On a fresh account the folder is not there yet: it is made when first needed. The file is
    // read again under the lock, so the settings another copy wrote meanwhile stay.
    QDir().mkpath(QFileInfo(FFile).absolutePath());
    const TFileLock lock(FFile);
    TIniFile ini(FFile);
    ini.WriteString(kSection, kLast, QDir::toNativeSeparators(FLastFolder));
    for (int i = 1; i <= RecentCount; ++i)
        ini.WriteString(kSection, kRecent.arg(i),
                        i <= FRecent.size() ? QDir::toNativeSeparators(FRecent[i - 1]) : QString());
    if (!FGeometry.isNull()) {
        ini.WriteInteger(kDesigner, QStringLiteral("Left"), FGeometry.left());
        ini.WriteInteger(kDesigner, QStringLiteral("Top"), FGeometry.top());
        ini.WriteInteger(kDesigner, QStringLiteral("Width"), FGeometry.width());
        ini.WriteInteger(kDesigner, QStringLiteral("Height"), FGeometry.height());
    }
    // What cannot be remembered is only lost for the next run; the settings dialog reports a
    // settings file that cannot be written.
    ini.UpdateFile();
}

QString TSchemeFolders::UserSchemesFolder()
{
    // Beside the records' folder name, whatever the program's displayed name.
    const QString folder = DataHome() + QStringLiteral("/ventilon/schemes");
    QDir().mkpath(folder);
    return folder;
}

QString TSchemeFolders::StartFolder(bool save) const
{
    Load();
    if (!FLastFolder.isEmpty() && QFileInfo(FLastFolder).isDir() && (!save || Writable(FLastFolder)))
        return FLastFolder;
    return UserSchemesFolder();
}

QString TSchemeFolders::LastFolder() const
{
    Load();
    return FLastFolder;
}

void TSchemeFolders::FileUsed(const QString& fileName, bool recent)
{
    Load();
    const QFileInfo info(fileName);
    FLastFolder = info.absolutePath();
    if (recent) {
        const QString full = info.absoluteFilePath();
        FRecent.removeAll(full);
        FRecent.prepend(full);
        while (FRecent.size() > RecentCount)
            FRecent.removeLast();
    }
    Store();
}

QStringList TSchemeFolders::RecentFiles() const
{
    Load();
    return FRecent;
}

void TSchemeFolders::ForgetRecent(const QString& fileName)
{
    Load();
    FRecent.removeAll(QFileInfo(fileName).absoluteFilePath());
    Store();
}

QRect TSchemeFolders::DesignerGeometry() const
{
    Load();
    return FGeometry;
}

void TSchemeFolders::SetDesignerGeometry(const QRect& r)
{
    Load();
    FGeometry = r;
    Store();
}

TSchemeFolders& SchemeFolders()
{
    static TSchemeFolders folders;
    return folders;
}

}  // namespace platform
