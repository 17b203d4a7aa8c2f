#include "designer/designform.h"
#include "game/gamewindows.h"
#include "platform/dialogs.h"
#include "platform/recordstore.h"
#include "testmain.h"
#include "windows/aboutbox.h"
#include "windows/finishform.h"
#include "windows/helpform.h"
#include "windows/msgform.h"
#include "windows/recform.h"
#include "windows/toolform.h"

#include <QApplication>
#include <QIcon>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The program's windows as the game program makes them, with scripted questions.
struct Windows {
    platform::TScriptedDialogs Dialogs;
    QTemporaryDir Folder;
    std::unique_ptr<TGameWindows> W;
    QWidgetList Before = QApplication::topLevelWidgets();

    Windows()
    {
        platform::SetDialogs(&Dialogs);
        platform::TRecordStore::SetDefaultFolder(Folder.path());
        W = std::make_unique<TGameWindows>(Folder.path());
    }
    ~Windows()
    {
        W.reset();
        platform::SetDialogs(nullptr);
        platform::TRecordStore::SetDefaultFolder(QString());
    }
    template <class T>
    QList<T*> Made() const
    {
        QList<T*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && !Before.contains(w))
                found << t;
        return found;
    }
};

// Kept above the game window by the window manager, as a window made at start was.
bool KeptOverGame(const QWidget* w)
{
    const Qt::WindowFlags f = w->windowFlags();
    return !(f & Qt::WindowStaysOnTopHint) && (f & Qt::WindowType_Mask) != Qt::Window;
}

}  // namespace

class TestGameWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyTheGameWindowIsMadeAtStart()
    {
        Windows w;
        QVERIFY(w.Made<TDesignForm>().isEmpty());
        QVERIFY(w.Made<THelpForm>().isEmpty());
        QVERIFY(w.Made<TToolForm>().isEmpty());
        QVERIFY(w.Made<TRecForm>().isEmpty());
        QVERIFY(w.Made<TMsgForm>().isEmpty());
        QVERIFY(w.Made<TFinishForm>().isEmpty());
        QVERIFY(w.Made<TAboutBox>().isEmpty());
        // Closing the game without ever opening the designer does not make it.
        w.W->Main.show();
        QVERIFY(w.W->Main.close());
        QVERIFY(w.Made<TDesignForm>().isEmpty());
    }

    void aWindowIsMadeOnceOnFirstUseAndKeptOverTheGame()
    {
        Windows w;
        w.W->Main.HelpMIClick();
        w.W->Main.HelpMIClick();
        QCOMPARE(w.Dialogs.ExecTitles.size(), 2);
        const QList<TAboutBox*> about = w.Made<TAboutBox>();
        QCOMPARE(about.size(), 1);
        QCOMPARE(about[0]->parentWidget(), &w.W->Main);
        QVERIFY(w.Made<TToolForm>().isEmpty());

        w.W->Main.RulesMIClick();
        const QList<THelpForm*> help = w.Made<THelpForm>();
        QCOMPARE(help.size(), 1);
        QVERIFY(help[0]->isVisible());
        QVERIFY(KeptOverGame(help[0]));
    }

    void theNoticesGetTheLevelDigitsWhenMade()
    {
        Windows w;
        w.W->Main.Game().StartLevel(3, false);
        const QList<TMsgForm*> msg = w.Made<TMsgForm>();
        QCOMPARE(msg.size(), 1);
        QVERIFY(msg[0]->isVisible());
        QVERIFY(KeptOverGame(msg[0]));
        const QImage shown = msg[0]->grab().toImage();
        const QImage digit = TMainForm::LoadGameBitmap(QStringLiteral("3b")).convertToFormat(QImage::Format_RGB32);
        bool found = false;
        for (int y = 0; y + digit.height() <= shown.height() && !found; ++y)
            for (int x = 0; x + digit.width() <= shown.width() && !found; ++x)
                found = shown.convertToFormat(QImage::Format_RGB32).copy(x, y, digit.width(), digit.height()) == digit;
        QVERIFY2(found, "the level notice shows the level's digit picture");
    }

    void aNoticeMadeAfterAZoomTakesTheFactor()
    {
        Windows w;
        w.W->Main.SetZoom(2);
        QVERIFY(w.Made<TMsgForm>().isEmpty());
        w.W->Main.Game().StartLevel(2, false);
        QCOMPARE(w.Made<TMsgForm>().value(0)->Zoom(), 2);
        w.W->Main.SetZoom(1);
        QCOMPARE(w.Made<TMsgForm>().value(0)->Zoom(), 1);
    }

    void theWindowIconHasTheCrystalInEachSize()
    {
        const QIcon before = QApplication::windowIcon();
        SetWindowIcon(DecodeWindowIcon().get());
        const QIcon icon = QApplication::windowIcon();
        QApplication::setWindowIcon(before);
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{32, 32}, {64, 64}, {256, 256}}));
        for (int size : {32, 64, 256}) {
            const QImage file(QStringLiteral(":/icons/ventilon-%1.png").arg(size));
            QCOMPARE(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
                     file.convertToFormat(QImage::Format_ARGB32));
        }
    }

    void theDesignerSharesTheGamesHelpWindow()
    {
        Windows w;
        w.W->Main.show();
        w.W->Main.DesgnMIClick();
        const QList<TDesignForm*> design = w.Made<TDesignForm>();
        QCOMPARE(design.size(), 1);
        QVERIFY(design[0]->isVisible());
        QVERIFY(KeptOverGame(design[0]));
        design[0]->HelpBtnClick();
        w.W->Main.RulesMIClick();
        QCOMPARE(w.Made<THelpForm>().size(), 1);
    }
};

VENTILON_TEST(TestGameWindows)
#include "tst_gamewindows.moc"
