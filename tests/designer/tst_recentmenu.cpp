// The open button's menu of recent files tells same-named files in different folders apart.
#include "designer/designform.h"
#include "designer/recentnames.h"
#include "platform/schemefolders.h"
#include "support/testsupport.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

class TestRecentMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void names_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("all different") << QStringList{"/a/one.ls", "/b/two.ls"} << QStringList{"one.ls", "two.ls"};
        QTest::newRow("a name repeats") << QStringList{"/class/7a/level.ls", "/home/t/x.ls", "/class/7b/level.ls"}
                                        << QStringList{"level.ls — /class/7a", "x.ls", "level.ls — /class/7b"};
        // Names differing in letter case are different files on this system.
        QTest::newRow("letter case") << QStringList{"/a/Level.ls", "/b/level.ls"}
                                     << QStringList{"Level.ls", "level.ls"};
        QTest::newRow("ampersand") << QStringList{"/a & b/x.ls", "/c/x.ls", "/d/r&d.ls"}
                                   << QStringList{"x.ls — /a && b", "x.ls — /c", "r&&d.ls"};
    }
    void names()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, names);
        QCOMPARE(recentnames::MenuNames(files), names);
    }

    void menuShowsTheFolders()
    {
        testsupport::TDialogsInPlace<> dialogs;
        QTemporaryDir dir;
        platform::SchemeFolders().SetSettingsFile(dir.filePath(QStringLiteral("ventilon.ini")));
        QStringList files;
        for (const char* folder : {"7a", "7b"}) {
            QVERIFY(QDir(dir.path()).mkpath(QLatin1String(folder)));
            files << QDir(dir.filePath(QLatin1String(folder))).filePath(QStringLiteral("level.ls"));
            QFile f(files.last());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("t x\r\n");
        }
        {
            TDesignForm form;
            for (const QString& f : files)
                QVERIFY(form.gwFileMan1.Open(f));
            Q_EMIT form.RecentMenu->aboutToShow();
            const QList<QAction*> actions = form.RecentMenu->actions();
            QCOMPARE(actions.size(), 2);
            QCOMPARE(actions[0]->text(), QStringLiteral("&1 level.ls — ") + dir.filePath(QStringLiteral("7b")));
            QCOMPARE(actions[1]->text(), QStringLiteral("&2 level.ls — ") + dir.filePath(QStringLiteral("7a")));
            QCOMPARE(actions[0]->data().toString(), files[1]);
        }
        platform::SchemeFolders().SetSettingsFile(QString());
    }
};

VENTILON_TEST(TestRecentMenu)
#include "tst_recentmenu.moc"
