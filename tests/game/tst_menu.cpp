#include "controls/palettepanel.h"
#include "game/gamekeys.h"
#include "game/mainform.h"
#include "game/resume.h"
#include "game/statusstrip.h"
#include "game/records.h"
#include "platform/dialogs.h"
#include "platform/recordstore.h"
#include "support/testsupport.h"
#include "support/gamefixture.h"
#include "testmain.h"
#include "windows/aboutbox.h"
#include "windows/helpform.h"
#include "windows/recform.h"

#include <QLabel>
#include <QMenuBar>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using platform::TMsgKind;
using platform::TMsgResult;

namespace {
const Qt::KeyboardModifiers kHidden = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// A game window on a hand-driven clock whose questions are answered from a script.
struct Game : testsupport::TGameWindow<> {
    THelpForm Help;
    TAboutBox About;
    std::unique_ptr<TRecForm> RecForm;

    Game() : TGameWindow({.Shown = false, .OwnFolders = true})
    {
        RecForm = std::make_unique<TRecForm>(Form.get());
        Form->SetHelpForm(&Help);
        Form->SetAboutBox(&About);
        Form->SetRecForm(RecForm.get());
        Form->show();
        Form->activateWindow();
        if (!QTest::qWaitForWindowActive(Form.get()))
            qWarning("game window not active");
    }
    TRecord Row(int i) const { return ParseRecord(ScrambleText(Form->Records()[i])); }
    TGameModel& Model() { return Form->Game(); }
    void Key(int key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(Form.get(), Qt::Key(key), mods); }
};
}  // namespace

class TstMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuItemsInOrder()
    {
        Game g;
        const QList<QAction*> items = g.Form->Controls().MainMenu1->actions();
        QStringList captions;
        for (QAction* a : items)
            captions << a->text();
        QCOMPARE(captions,
                 (QStringList{"Уровень", "Правила", "Подсказка", "Конструктор", "Настройка", "Рекорды", "?"}));
        QVERIFY(!items[0]->isVisible());
        for (int n = 1; n <= 10; ++n) {
            QAction* lev = g.Form->Controls().LevMI[n];
            QCOMPARE(lev->text(), QStringLiteral("Уровень %1").arg(n));
            QCOMPARE(lev->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key(Qt::Key_0 + n % 10)));
            QVERIFY(lev->isCheckable());
            QCOMPARE(lev->isChecked(), n == 1);
        }
    }

    void keyCommands_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("command");
        const int all = int(kHidden);
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << int(TGameKey::Rules);
        QTest::newRow("Ctrl+F1") << int(Qt::Key_F1) << int(Qt::ControlModifier) << int(TGameKey::Rules);
        QTest::newRow("F2") << int(Qt::Key_F2) << 0 << int(TGameKey::Designer);
        QTest::newRow("Shift+Ctrl+Alt+F2") << int(Qt::Key_F2) << all << int(TGameKey::Designer);
        QTest::newRow("F3") << int(Qt::Key_F3) << 0 << int(TGameKey::Settings);
        QTest::newRow("Ctrl+Alt+F3") << int(Qt::Key_F3) << int(Qt::ControlModifier | Qt::AltModifier)
                                     << int(TGameKey::Settings);
        QTest::newRow("Shift+Ctrl+Alt+F3") << int(Qt::Key_F3) << all << int(TGameKey::OpenScheme);
        QTest::newRow("Shift+Ctrl+Alt+F10") << int(Qt::Key_F10) << all << int(TGameKey::Finish);
        QTest::newRow("Shift+Ctrl+Alt+F3 with keypad")
            << int(Qt::Key_F3) << (all | int(Qt::KeypadModifier)) << int(TGameKey::OpenScheme);
        QTest::newRow("Ctrl+Alt+F10") << int(Qt::Key_F10) << int(Qt::ControlModifier | Qt::AltModifier)
                                      << int(TGameKey::None);
        QTest::newRow("F10") << int(Qt::Key_F10) << 0 << int(TGameKey::None);
        QTest::newRow("F4") << int(Qt::Key_F4) << 0 << int(TGameKey::Hint);
        QTest::newRow("F5") << int(Qt::Key_F5) << 0 << int(TGameKey::None);
    }
    void keyCommands()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(int, command);
        QCOMPARE(int(GameKeyCommand(key, Qt::KeyboardModifiers(mods))), command);
    }

    void hiddenLevelShortcuts_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("yes");
        QTest::newRow("7, No") << int(Qt::Key_7) << 7 << false;
        QTest::newRow("7, Yes") << int(Qt::Key_7) << 7 << true;
        QTest::newRow("0 is level 10") << int(Qt::Key_0) << 10 << true;
        QTest::newRow("1") << int(Qt::Key_1) << 1 << true;
    }
    void hiddenLevelShortcuts()
    {
        QFETCH(int, key);
        QFETCH(int, level);
        QFETCH(bool, yes);
        Game g;
        g.Model().SetScore(500);
        g.Model().SetSpareCrystals(2);
        g.Dialogs.Answers = {yes ? TMsgResult::Yes : TMsgResult::No};
        g.Key(key, kHidden);
        QCOMPARE(g.Asked(), QStringList{QStringLiteral("Вы действительно хотите перейти на уровень %1?").arg(level)});
        QCOMPARE(g.Dialogs.Log[0].Kind, TMsgKind::Warning);
        QCOMPARE(g.Model().Level(), yes ? level : 1);
        QCOMPARE(g.Model().Score(), 500);
        QCOMPARE(g.Model().SpareCrystals(), 2);
        // The mark follows the choice whatever the answer.
        QVERIFY(g.Form->Controls().LevMI[level]->isChecked());
        QCOMPARE(g.Form->Controls().PanelUp->Level(), yes ? level : 1);
    }

    void levelShortcutsNeedAnEnabledAttachedMenu()
    {
        Game g;
        g.Form->SetMenuEnabled(false);
        g.Key(Qt::Key_5, kHidden);
        QVERIFY(g.Dialogs.Log.empty());
        g.Form->SetMenuEnabled(true);
        g.Key(Qt::Key_5, kHidden);
        QCOMPARE(g.Dialogs.Log.size(), size_t(1));
    }

    void rulesFromKeyAndMenu()
    {
        Game g;
        g.Key(Qt::Key_F1);
        QVERIFY(g.Help.isVisible());
        QVERIFY(g.Help.REdit()->toPlainText().startsWith(QStringLiteral("Правила игры")));
        g.Help.hide();
        // The key works while the menu items are disabled; the item then does not.
        g.Form->SetMenuEnabled(false);
        g.Key(Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(g.Help.isVisible());
        g.Help.hide();
        g.Form->Controls().RulesMI->trigger();
        QVERIFY(!g.Help.isVisible());
        g.Form->SetMenuEnabled(true);
        g.Form->Controls().RulesMI->trigger();
        QVERIFY(g.Help.isVisible());
        QVERIFY(g.Dialogs.Log.empty());
    }

    void aboutFromMenu()
    {
        Game g;
        g.Form->Controls().HelpMI->trigger();
        QCOMPARE(g.Dialogs.ExecTitles, QStringList{QStringLiteral("О программе")});
    }

    void keysRunMenuHandlersEvenWhenDisabled()
    {
        Game g;
        QSignalSpy tool(g.Form->Controls().ToolMI, &QAction::triggered);
        QSignalSpy designer(g.Form->Controls().DesgnMI, &QAction::triggered);
        g.Key(Qt::Key_F3);
        g.Key(Qt::Key_F3, Qt::ControlModifier | Qt::AltModifier);
        g.Key(Qt::Key_F2);
        QCOMPARE(tool.count(), 2);
        QCOMPARE(designer.count(), 1);
        g.Form->SetMenuEnabled(false);
        g.Key(Qt::Key_F3);
        g.Key(Qt::Key_F2, Qt::ControlModifier);
        QCOMPARE(tool.count(), 3);
        QCOMPARE(designer.count(), 2);
        // The full combination is another command and not the settings.
        g.Key(Qt::Key_F3, kHidden);
        QCOMPARE(tool.count(), 3);
    }

    void finishKeyEntersRecordAndShowsReward()
    {
        Game g;
        g.Model().SetScore(321);
        g.Key(Qt::Key_F10, kHidden);
        QCOMPARE(g.Dialogs.ExecTitles, QStringList{QStringLiteral("Таблица рекордов")});
        QCOMPARE(g.Row(1).Score, 321);
        QVERIFY(!g.Model().ScoreTimer().Enabled());
        QVERIFY(g.Form->Controls().PanelPic->isVisible());
        QCOMPARE(g.Form->windowTitle(), QStringLiteral("Задача решена! Счет: 321"));
        QCOMPARE(g.Form->GamePalette(), g.Form->Controls().PicImage->pixmap().toImage().colorTable());
        // The panel covers the whole client area; the picture fills it inside its sunken bevel.
        QCoreApplication::processEvents();
        TgwPalettePanel* panel = g.Form->Controls().PanelPic;
        QCOMPARE(panel->geometry(), QRect(QPoint(0, 0), g.Form->centralWidget()->size()));
        QCOMPARE(g.Form->Controls().PicImage->geometry(), panel->rect().adjusted(1, 1, -1, -1));
        const QImage shot = panel->grab().toImage();
        const QRgb shadow = panel->palette().color(QPalette::Dark).rgb();
        const QRgb light = panel->palette().color(QPalette::Light).rgb();
        QCOMPARE(shot.pixel(0, 100), shadow);
        QCOMPARE(shot.pixel(100, 0), shadow);
        QCOMPARE(shot.pixel(panel->width() - 1, 100), light);
        QCOMPARE(shot.pixel(100, panel->height() - 1), light);
        const QImage picture = TMainForm::LoadGameBitmap("picture");
        QCOMPARE(shot.pixel(1, 1), picture.pixel(0, 0));
        QCOMPARE(shot.pixel(300, 200), picture.pixel(299, 199));
        // Closing the records dialog wrote the table to the store.
        const auto stored = platform::TRecordStore().Read();
        QCOMPARE(ParseRecord(ScrambleText(stored[0])).Score, 321);

        // The game is over: neither the key nor a level shortcut starts anything again.
        g.Key(Qt::Key_F10, kHidden);
        g.Key(Qt::Key_4, kHidden);
        QCOMPARE(g.Dialogs.ExecTitles.size(), 1);
        QVERIFY(g.Dialogs.Log.empty());
        QCOMPARE(g.Row(2).Score, 0);
    }

    void finishWithoutPoints_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("try again") << int(TMsgResult::Yes);
        QTest::newRow("leave") << int(TMsgResult::No);
    }
    void finishWithoutPoints()
    {
        QFETCH(int, answer);
        Game g;
        g.Model().StartLevel(6, false);
        g.Model().SetScore(0);
        g.Model().SetSpareCrystals(1);
        g.Dialogs.Answers = {TMsgResult(answer)};
        g.Key(Qt::Key_F10, kHidden);
        QCOMPARE(g.Asked(), QStringList{QStringLiteral(
                                "К сожалению, вы не набрали ни одного очка... Хотите попробовать еще раз?")});
        QCOMPARE(g.Dialogs.Log[0].Kind, TMsgKind::Information);
        QVERIFY(g.Dialogs.ExecTitles.isEmpty());  // no records dialog
        QVERIFY(!g.Form->Controls().PanelPic->isVisible());
        if (answer == int(TMsgResult::Yes)) {
            QVERIFY(g.Form->isVisible());
            QCOMPARE(g.Model().Level(), 1);
            QCOMPARE(g.Model().Score(), 1000);
            QCOMPARE(g.Model().SpareCrystals(), 4);
            QCOMPARE(g.Form->Controls().PanelUp->SpareCrystals(), 4);
            QCOMPARE(g.Form->Controls().PanelUp->Level(), 1);
        } else {
            QVERIFY(!g.Form->isVisible());
        }
    }

    void stripAfterCrash()
    {
        Game g;
        // Three platforms, each on its own switch.
        g.Form->LoadScheme({"s 0 50 s1", "r 100", "t t1", "s 0 150 s2", "r 100", "t t2", "s 0 250 s3", "r 100", "t t3"},
                           true);
        // Only the top platform out under the crystal; drawn back, it lets the crystal fall
        // past the others onto the cushion, and it breaks.
        TGameModel& m = g.Model();
        for (int i = 0; i < m.SwitchCount(); ++i)
            if (m.Switches(i).Value != (m.Switches(i).Name == "s1"))
                QVERIFY(m.ClickSwitch(i));
        g.Clock.Advance(300);
        QCOMPARE(m.CrystalLevel(), 0);
        const int before = m.Score();
        for (int i = 0; i < m.SwitchCount(); ++i)
            if (m.Switches(i).Value)
                QVERIFY(m.ClickSwitch(i));
        g.Clock.Advance(6000);
        QCOMPARE(m.CrashCount(), 1);
        QCOMPARE(m.SpareCrystals(), 3);
        QVERIFY(m.Score() <= before - 200);
        QCoreApplication::processEvents();

        const TStatusStrip& strip = *g.Form->Controls().PanelUp;
        QCOMPARE(strip.SpareCrystals(), 3);
        const QImage jems = strip.JemsPB()->grab().toImage();
        const QRgb crystal = g.Form->Pictures().CrystalBitmap.pixel(15, 13);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(jems.pixel(k * 30 + 15, 13) == crystal, k < 3);
        const QString digits = QString::number(m.Score());
        QCOMPARE(strip.ScoreImage().width(), int(digits.size()) * 20);
        for (int i = 0; i < digits.size(); ++i)
            QCOMPARE(strip.ScoreImage().copy(i * 20, 0, 20, 27),
                     g.Form->Pictures().DigitBitmaps[digits[i].digitValue()]);
    }

    void activationRepaintsEverything()
    {
        Game g;
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QCoreApplication::processEvents();
        testsupport::TPaintCounter strip, field, scheme;
        g.Form->Controls().PanelUp->ScorePB()->installEventFilter(&strip);
        g.Form->Controls().SrcPB->installEventFilter(&field);
        g.Form->Controls().Polygon->installEventFilter(&scheme);
        QApplication::setActiveWindow(g.Form.get());
        QVERIFY(g.Form->isActiveWindow());
        // Painted while becoming active, before the event loop runs again.
        QVERIFY(strip.Count > 0);
        QVERIFY(field.Count > 0);
        QVERIFY(scheme.Count > 0);
        QCOMPARE(g.Form->GamePalette(), g.Form->Pictures().CrystalBitmap.colorTable());
    }
};

VENTILON_TEST(TstMenu)
#include "tst_menu.moc"
