// Where the author's scheme files are: the folder the file dialogs start in, the last files used
// and the designer window's place, remembered in the settings file for the next run.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

namespace platform {

class TSchemeFolders {
public:
    static constexpr int RecentCount = 5;

    // The settings file they are kept in; empty keeps them for this run only.
    const QString& SettingsFile() const { return FFile; }
    void SetSettingsFile(const QString& fileName);

    // The per-user folder for scheme files (~/.local/share/ventilon/schemes), made when it is
    // missing.
    static QString UserSchemesFolder();
    // Where a file dialog starts: the folder last used while it is still there (for saving, only
    // when it can be written), else the per-user schemes folder.
    QString StartFolder(bool save) const;
    // A file was opened or saved: its folder becomes the last used; with recent, the file heads
    // the list of the last files used.
    void FileUsed(const QString& fileName, bool recent);
    QString LastFolder() const;
    QStringList RecentFiles() const;
    void ForgetRecent(const QString& fileName);

    // The designer window's frame once the user moved or resized it; empty before that.
    QRect DesignerGeometry() const;
    void SetDesignerGeometry(const QRect& r);

private:
    void Load() const;
    void Store() const;

    QString FFile;
    mutable QString FLastFolder;
    mutable QStringList FRecent;
    mutable QRect FGeometry;
};

// The program's one set, shared by every file dialog.
TSchemeFolders& SchemeFolders();

}  // namespace platform
