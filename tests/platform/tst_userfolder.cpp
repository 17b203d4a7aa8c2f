// Where the player's own files live: one folder found from the environment, a sane one when HOME
// is unset, and made when a file is first written there.
#include "platform/recordstore.h"
#include "platform/schemefolders.h"
#include "platform/userfolder.h"
#include "testmain.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

namespace {

// Sets or unsets environment variables for the length of one test.
class TEnvironment {
public:
    ~TEnvironment()
    {
        for (const auto& [name, value] : FSaved) {
            if (value.isNull())
                qunsetenv(name.constData());
            else
                qputenv(name.constData(), value);
        }
    }
    void Set(const char* name, const QByteArray& value)
    {
        FSaved.emplace_back(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

private:
    std::vector<std::pair<QByteArray, QByteArray>> FSaved;
};

QString HomeOfTheUser()
{
    const passwd* entry = ::getpwuid(::getuid());
    return entry ? QFile::decodeName(entry->pw_dir) : QString();
}

}  // namespace

class TestUserFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void followsHome()
    {
        QCOMPARE(platform::ConfigHome(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        QCOMPARE(platform::UserFolder(), platform::ConfigHome() + "/ventilon");
    }

    // Without HOME the names are built on the user's home from the user database, never on the
    // root folder ("//.config/ventilon").
    void unsetHomeGivesTheUsersOwnHome_data()
    {
        QTest::addColumn<bool>("testMode");
        QTest::newRow("as the program runs") << false;
        QTest::newRow("in test mode") << true;
    }
    void unsetHomeGivesTheUsersOwnHome()
    {
        QFETCH(bool, testMode);
        const QString home = HomeOfTheUser();
        if (home.isEmpty())
            QSKIP("this user has no entry in the user database");
        TEnvironment env;
        env.Set("HOME", QByteArray());
        env.Set("XDG_CONFIG_HOME", QByteArray());
        env.Set("XDG_DATA_HOME", QByteArray());
        QStandardPaths::setTestModeEnabled(testMode);
        const QString config = platform::UserFolder(), data = platform::DataHome();
        const QString records = platform::TRecordStore().Folder();
        QStandardPaths::setTestModeEnabled(true);
        QCOMPARE(records, config);
        const QString root = QDir::cleanPath(home);
        QCOMPARE(config, root + (testMode ? "/.qttest/config/ventilon" : "/.config/ventilon"));
        QCOMPARE(data, root + (testMode ? "/.qttest/share" : "/.local/share"));
        QVERIFY(!config.startsWith("//"));
    }

    void unsetHomeKeepsAnAbsoluteXdgFolder()
    {
        TEnvironment env;
        env.Set("HOME", QByteArray());
        env.Set("XDG_CONFIG_HOME", "/srv/conf/");
        QStandardPaths::setTestModeEnabled(false);
        const QString config = platform::UserFolder();
        QStandardPaths::setTestModeEnabled(true);
        QCOMPARE(config, QString("/srv/conf/ventilon"));
    }

    // On a fresh account the designer's folder, files and place are remembered at once, the
    // settings file's folder made for them.
    void schemeFoldersMakeTheSettingsFolder()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("config/ventilon/ventilon.ini");
        platform::TSchemeFolders folders;
        folders.SetSettingsFile(file);
        folders.FileUsed(dir.filePath("a.ls"), true);
        folders.SetDesignerGeometry(QRect(10, 20, 300, 200));
        platform::TSchemeFolders again;
        again.SetSettingsFile(file);
        QCOMPARE(again.LastFolder(), dir.path());
        QCOMPARE(again.RecentFiles(), QStringList{dir.filePath("a.ls")});
        QCOMPARE(again.DesignerGeometry(), QRect(10, 20, 300, 200));
        QVERIFY(!QFile::exists(file + ".lock"));
    }
};

VENTILON_TEST(TestUserFolder)
#include "tst_userfolder.moc"
