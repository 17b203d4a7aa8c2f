// What the designer remembers in the settings file: its place and size once the user changed
// them, the folder its dialogs start in and the last files used, on the open button's menu.
#include "designer/designform.h"
#include "editor/memo.h"
#include "platform/inifile.h"
#include "platform/schemefolders.h"
#include "support/testsupport.h"
#include "windows/toolform.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
struct TFixture {
    testsupport::TDialogsInPlace<> Dialogs;
    QTemporaryDir Dir;
    QStringList DialogDirs;  // where each file dialog started
    TFixture()
    {
        platform::SchemeFolders().SetSettingsFile(Dir.filePath(QStringLiteral("ventilon.ini")));
        Dialogs.Dialogs.Player = [this](QDialog* d) {
            auto* fd = qobject_cast<QFileDialog*>(d);
            if (!fd)
                return int(QDialog::Rejected);
            DialogDirs << fd->directory().absolutePath();
            auto& names = Dialogs.Dialogs.FileNames;
            if (names.empty())
                return int(QDialog::Rejected);
            fd->selectFile(names.front());
            names.pop_front();
            return int(QDialog::Accepted);
        };
    }
    ~TFixture() { platform::SchemeFolders().SetSettingsFile(QString()); }
    QString Make(const QString& name, const QByteArray& bytes = "t x\r\n") const
    {
        const QString path = Dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    platform::TIniFile Ini() const { return platform::TIniFile(Dir.filePath(QStringLiteral("ventilon.ini"))); }
};

QStringList MenuFiles(TDesignForm& form)
{
    Q_EMIT form.RecentMenu->aboutToShow();
    QStringList files;
    for (QAction* a : form.RecentMenu->actions())
        if (a->isEnabled())
            files << a->data().toString();
    return files;
}
}  // namespace

class TestDesignPlaces : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placeIsRememberedOnceChanged()
    {
        TFixture f;
        {
            TDesignForm form;
            form.show();
            QCOMPARE(form.pos(), QPoint(0, 0));
            QVERIFY(form.close());
            // Left where it was put: nothing to remember.
            QCOMPARE(f.Ini().ReadInteger(QStringLiteral("Designer"), QStringLiteral("Width"), -1), -1);
            form.show();
            form.setGeometry(300, 200, 400, 500);
            QVERIFY(form.close());
        }
        QCOMPARE(f.Ini().ReadInteger(QStringLiteral("Designer"), QStringLiteral("Width"), -1), 400);
        TDesignForm next;
        next.show();
        QCOMPARE(next.geometry(), QRect(300, 200, 400, 500));

        // A place off every screen is not used.
        platform::SchemeFolders().SetDesignerGeometry(QRect(-5000, -5000, 300, 300));
        TDesignForm lost;
        lost.show();
        QCOMPARE(lost.pos(), QPoint(0, 0));
    }

    void dialogsStartInTheLastFolderUsed()
    {
        TFixture f;
        TDesignForm form;
        const QString a = f.Make(QStringLiteral("a/one.ls"));
        f.Dialogs.Dialogs.FileNames = {a};
        form.OpenBtnClick();
        // The first time: the per-user schemes folder, made for it.
        QCOMPARE(f.DialogDirs.value(0), platform::TSchemeFolders::UserSchemesFolder());
        QVERIFY(QFileInfo(f.DialogDirs.value(0)).isDir());
        QCOMPARE(form.gwFileMan1.FileName(), a);

        form.NewBtnClick();
        f.Dialogs.Dialogs.FileNames.clear();
        form.SaveAsBtnClick();
        QCOMPARE(f.DialogDirs.value(1), QFileInfo(a).absolutePath());

        // Saved elsewhere, that folder is the next start, in the next run too.
        const QString b = f.Dir.filePath(QStringLiteral("b/two.ls"));
        QDir().mkpath(QFileInfo(b).absolutePath());
        f.Dialogs.Dialogs.FileNames = {b};
        form.SaveAsBtnClick();
        QVERIFY(QFile::exists(b));
        platform::SchemeFolders().SetSettingsFile(f.Dir.filePath(QStringLiteral("ventilon.ini")));
        form.OpenBtnClick();
        QCOMPARE(f.DialogDirs.value(3), QFileInfo(b).absolutePath());

        // A last folder that is gone gives way to the schemes folder.
        QVERIFY(QDir(QFileInfo(b).absolutePath()).removeRecursively());
        form.OpenBtnClick();
        QCOMPARE(f.DialogDirs.value(4), platform::TSchemeFolders::UserSchemesFolder());
    }

    void settingsDialogSharesTheLastFolder()
    {
        TFixture f;
        const QString a = f.Make(QStringLiteral("a/one.ls"));
        // A file opened in the designer: the settings dialog's choice starts in its folder...
        TDesignForm form;
        QVERIFY(form.gwFileMan1.Open(a));
        TToolForm tool(nullptr, f.Dir.path());
        tool.FormShow(TSettingsRecord());
        const QString b = f.Make(QStringLiteral("b/two.ls"));
        f.Dialogs.Dialogs.FileNames = {b};
        tool.SelBtn1Click(3);
        QCOMPARE(f.Dialogs.Dialogs.OpenDirs, QStringList({QFileInfo(a).absolutePath()}));
        QCOMPARE(tool.Edit(3)->text(), QStringLiteral("b/two.ls"));
        // ...and a file chosen there is where the designer's dialog starts next; it is not one
        // of the designer's recent files.
        form.OpenBtnClick();
        QCOMPARE(f.DialogDirs.value(0), QFileInfo(b).absolutePath());
        QCOMPARE(platform::SchemeFolders().RecentFiles(), QStringList({a}));
    }

    void lastFiveFilesOnTheOpenButton()
    {
        TFixture f;
        TDesignForm form;
        QCOMPARE(form.OpenBtn->menu(), form.RecentMenu);
        QCOMPARE(MenuFiles(form), QStringList());
        QStringList files;
        for (int i = 1; i <= 6; ++i) {
            files << f.Make(QStringLiteral("s%1.ls").arg(i), QStringLiteral("t x%1\r\n").arg(i).toLatin1());
            QVERIFY(form.gwFileMan1.Open(files.last()));
        }
        const QStringList newestFirst = {files[5], files[4], files[3], files[2], files[1]};
        QCOMPARE(MenuFiles(form), newestFirst);
        QCOMPARE(form.RecentMenu->actions().at(1)->text(), QStringLiteral("&2 s5.ls"));

        // Chosen from the menu, a file opens and moves to the top.
        form.RecentMenu->actions().at(2)->trigger();
        QCOMPARE(form.Text->Lines().ToStringList(), QStringList({"t x4"}));
        QCOMPARE(MenuFiles(form).first(), files[3]);

        // The list is in the settings file for the next run.
        platform::SchemeFolders().SetSettingsFile(f.Dir.filePath(QStringLiteral("ventilon.ini")));
        QCOMPARE(platform::SchemeFolders().RecentFiles().size(), 5);

        // A file that is gone is said so and leaves the list.
        QFile::remove(files[4]);
        const QStringList before = MenuFiles(form);
        form.RecentMenu->actions().at(int(before.indexOf(files[4])))->trigger();
        QVERIFY(!MenuFiles(form).contains(files[4]));
        QCOMPARE(form.Text->Lines().ToStringList(), QStringList({"t x4"}));
        QVERIFY(f.Dialogs.Dialogs.Texts().last().startsWith(QStringLiteral("Не удалось прочитать файл")));
    }
};

VENTILON_TEST(TestDesignPlaces)
#include "tst_designplaces.moc"
