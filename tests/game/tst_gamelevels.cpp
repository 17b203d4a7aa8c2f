// The game's rules played move by move on a clock advanced by hand: solving levels, the score,
// the order of the levels and the schemes they play.
#include "gamemodelfixture.h"
#include "testmain.h"

class TstGameLevels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lastPlatformOntoCushionSolvesLevel();
    void tenthLevelFinishesGame();
    void finishDuringAFall();
    void finishDuringACrash();
    void lostGameAndNewOne();
    void lostGameExit();
    void scoreFallsAndStopsAtZero();
    void crashPenaltyFloor();
    void finishWithZeroScore_data();
    void finishWithZeroScore();
    void levelOrderShufflesWithinGroups();
    void altSchemeTiedToLevelNumber();
    void missingAltSchemeKeepsLevel();
    void altSchemeThatIsNoFileSaysWhatItIs();
    void animationFollowsTheSettings_data();
    void animationFollowsTheSettings();
    void faultyAltSchemePlaysBuiltIn();
    void faultySchemeFileKeepsTheShownScheme();
    void askedLevelChange();
    void faultySchemeClearsRecords();
    void newSchemeStopsAFallInProgress();
    void designerStopsTheCrystal();
    void startCountsDownOnce();
};

void TstGameLevels::lastPlatformOntoCushionSolvesLevel()
{
    TGame g;
    g.Levels[2] = {"s 0 80 x", "r 100", "t y"};
    g.Game.SetLevelOrder({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    g.Set("s1");
    g.Set("s2");
    g.Set("s3");
    g.Click("s1");
    g.Clock.Advance(1000);
    g.Click("s2");
    g.Clock.Advance(1000);
    QCOMPARE(g.Game.CrystalLevel(), 2);
    const int score = g.Game.Score();
    g.Click("s3");
    g.Clock.Advance(150 + 50 * 12);
    QCOMPARE(g.Game.CrashCount(), 0);
    QCOMPARE(g.Game.Level(), 2);
    QCOMPARE(g.Game.SchemeLines(), g.Levels[2]);
    QCOMPARE(g.Game.SwitchCount(), 1);
    QCOMPARE(g.Game.CrystalLevel(), 0);
    QCOMPARE(g.View.LevelMessages, QList<int>{2});
    QCOMPARE(g.Game.Caption(), QString("Вентилон"));
    QVERIFY(g.Game.Score() >= score - 2);
}

void TstGameLevels::tenthLevelFinishesGame()
{
    TGame g({"s 0 80 x", "r 100", "t y"});
    g.Game.StartLevel(10, false);
    g.Set("x");
    g.Click("x");
    g.Clock.Advance(2000);
    QCOMPARE(g.View.Log, (QStringList{"record", "reward"}));
    QVERIFY(!g.Game.ScoreTimer().Enabled());
    QCOMPARE(g.Game.Caption(), QStringLiteral("Задача решена! Счет: %1").arg(g.Game.Score()));
    QCOMPARE(g.Game.Level(), 10);
}

void TstGameLevels::finishDuringAFall()
{
    // Ended with the hidden key while the crystal falls over a platform: nothing breaks behind
    // the reward panel and the score stands still.
    TGame g;
    g.Set("s1");
    g.Set("s3");
    g.Click("s1");
    g.Clock.Advance(200);
    QVERIFY(g.Game.Falling());
    g.Game.SetScore(500);
    g.Game.FinishGame();
    g.Clock.Advance(10000);
    QCOMPARE(g.Game.CrashCount(), 0);
    QCOMPARE(g.View.CrashMessages, 0);
    QCOMPARE(g.Game.Score(), 500);
    QCOMPARE(g.View.Log, (QStringList{"record", "reward"}));
}

void TstGameLevels::finishDuringACrash()
{
    // The hidden key during the animation of the last crystal: the result stands, no end-of-game
    // window follows the reward panel and nothing restarts behind it.
    TGame g;
    g.Game.SetSpareCrystals(0);
    g.Set("s1");
    g.Set("s3");
    bool finished = false;
    g.Game.CrashTimer().OnTimer = [&, inner = g.Game.CrashTimer().OnTimer] {
        if (!finished) {
            finished = true;
            g.Game.SetScore(500);
            g.Game.FinishGame();
            g.View.CrystalPictures.clear();
        }
        inner();
    };
    g.Click("s1");
    g.Clock.Advance(10000);
    QVERIFY(finished);
    QVERIFY(!g.Game.InCrash());
    QCOMPARE(g.View.FinishShown, 0);
    QCOMPARE(g.View.Log, (QStringList{"record", "reward"}));
    QCOMPARE(g.Game.Score(), 500);
    QVERIFY(!g.Game.ScoreTimer().Enabled());
    QVERIFY(g.View.CrystalPictures.isEmpty());
}

void TstGameLevels::lostGameAndNewOne()
{
    TGame g;
    g.Game.SetSpareCrystals(0);
    g.Game.SetScore(300);
    g.Game.StartLevel(3, false);
    g.Set("s1");
    g.Click("s1");
    g.Clock.Advance(6000);
    QCOMPARE(g.View.FinishShown, 1);
    QCOMPARE(g.View.CrashMessages, 0);
    QCOMPARE(g.Game.Level(), 1);
    QCOMPARE(g.Game.SpareCrystals(), 4);
    QVERIFY(g.Game.Score() > 990);
    QVERIFY(g.Game.ScoreTimer().Enabled());
    QVERIFY(!g.Game.InCrash());
    QCOMPARE(g.View.Closed, 0);
}

void TstGameLevels::lostGameExit()
{
    TGame g;
    g.Game.SetSpareCrystals(0);
    g.View.FinishAnswer = false;
    g.Set("s1");
    g.Click("s1");
    g.Clock.Advance(6000);
    QCOMPARE(g.View.FinishShown, 1);
    QCOMPARE(g.View.Closed, 1);
}

void TstGameLevels::scoreFallsAndStopsAtZero()
{
    TGame g;
    g.Game.ScoreTimer().SetEnabled(true);
    g.Game.SetScore(100);
    g.Clock.Advance(60000);
    QCOMPARE(g.Game.Score(), 40);
    g.Clock.Advance(60000);
    QCOMPARE(g.Game.Score(), 0);
}

void TstGameLevels::crashPenaltyFloor()
{
    TGame g;
    g.Game.SetScore(150);
    g.Set("s1");
    g.Click("s1");
    g.Clock.Advance(6000);
    QCOMPARE(g.Game.CrashCount(), 1);
    QCOMPARE(g.Game.Score(), 0);
}

void TstGameLevels::finishWithZeroScore_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("yes") << int(platform::TMsgResult::Yes) << false;
    QTest::newRow("closed box counts as yes") << int(platform::TMsgResult::Cancel) << false;
    QTest::newRow("no") << int(platform::TMsgResult::No) << true;
}

void TstGameLevels::finishWithZeroScore()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    TGame g;
    g.Game.StartLevel(3, false);
    g.Game.SetScore(0);
    g.Game.SetSpareCrystals(1);
    g.View.Answers = {platform::TMsgResult(answer)};
    g.Game.FinishGame();
    QCOMPARE(g.View.Asked.size(), 1);
    QCOMPARE(g.View.Closed, closed ? 1 : 0);
    QVERIFY(g.View.Log.isEmpty());
    if (!closed) {
        QCOMPARE(g.Game.Level(), 1);
        QCOMPARE(g.Game.Score(), 1000);
        QCOMPARE(g.Game.SpareCrystals(), 4);
    }
}

void TstGameLevels::levelOrderShufflesWithinGroups()
{
    TGame g;
    QSet<int> seenAt4, seenAt7;
    for (quint32 seed = 1; seed <= 60; ++seed) {
        g.Game.BuildLevelOrder(seed);
        QList<int> order;
        for (int n = 1; n <= 10; ++n)
            order << g.Game.LevelOrder(n);
        QCOMPARE(order.mid(0, 3), (QList<int>{1, 2, 3}));
        QList<int> a = order.mid(3, 3), b = order.mid(6, 4);
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        QCOMPARE(a, (QList<int>{4, 5, 6}));
        QCOMPARE(b, (QList<int>{7, 8, 9, 10}));
        seenAt4 << order[3];
        seenAt7 << order[6];
    }
    QCOMPARE(seenAt4.size(), 3);
    QCOMPARE(seenAt7.size(), 4);
}

void TstGameLevels::altSchemeTiedToLevelNumber()
{
    QTemporaryDir dir;
    QVERIFY(platform::WriteTextFile(dir.filePath("mine.ls"), "s 0 60 own\r\nr 50\r\nt out\r\n"));
    TGame g;
    g.Levels = {QStringList(),       kThree, kThree, kThree, {"s 0 10 b4", "t x"}, {"s 0 10 b5", "t x"},
                {"s 0 10 b6", "t x"}};
    g.Game.SetLevelOrder({0, 1, 2, 3, 6, 4, 5, 7, 8, 9, 10});
    g.Game.ProgramFolder = dir.path();
    g.Game.Settings.AltSchemes[5] = "mine.ls";
    g.Game.StartLevel(5, false);
    QCOMPARE(g.Game.Switches(0).Name, QString("own"));
    QCOMPARE(g.Game.Caption(), QString("Вентилон: схема mine.ls"));
    g.Game.StartLevel(4, false);
    QCOMPARE(g.Game.Switches(0).Name, QString("b6"));
    QCOMPARE(g.Game.Caption(), QString("Вентилон"));
    QVERIFY(g.View.Errors.isEmpty());
}

void TstGameLevels::missingAltSchemeKeepsLevel()
{
    TGame g;
    g.Game.StartLevel(2, false);
    g.Game.Settings.AltSchemes[3] = "nowhere/none.ls";
    g.Game.StartLevel(3, false);
    QCOMPARE(g.View.Errors, QStringList{"Не удалось найти файл 'nowhere/none.ls'"});
    QCOMPARE(g.Game.Level(), 2);
    QCOMPARE(g.Game.Caption(), QString("Вентилон"));
    QCOMPARE(g.Game.SwitchCount(), 3);

    // A faulty built-in text is reported with an empty name.
    g.Game.Settings.AltSchemes[3].clear();
    g.Levels[3] = {"j a", "j a"};
    g.Game.StartLevel(3, false);
    QCOMPARE(g.View.Errors.last(), QString("Не удалось найти файл ''"));
}

void TstGameLevels::altSchemeThatIsNoFileSaysWhatItIs()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("folder.ls"));
    TGame g;
    g.Game.ProgramFolder = dir.path();
    g.Game.StartLevel(2, false);
    g.Game.Settings.AltSchemes[3] = "folder.ls";
    g.Game.StartLevel(3, false);
    QCOMPARE(g.View.Errors, QStringList{"Не удалось прочитать файл 'folder.ls'\nэто не обычный файл"});
    QCOMPARE(g.Game.Level(), 2);
}

void TstGameLevels::animationFollowsTheSettings_data()
{
    QTest::addColumn<bool>("flag");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("period");
    QTest::newRow("slowest") << true << 1 << 1000;
    QTest::newRow("fastest") << true << 10 << 100;
    QTest::newRow("off, 4") << false << 4 << 700;
    QTest::newRow("below the range") << true << 0 << 1000;
    QTest::newRow("above the range") << true << 25 << 100;
}

void TstGameLevels::animationFollowsTheSettings()
{
    QFETCH(bool, flag);
    QFETCH(int, speed);
    QFETCH(int, period);
    TGame g;
    g.Game.Settings.AnimFlag = flag;
    g.Game.Settings.AnimSpeed = speed;
    g.Game.StartLevel(2, false);
    QCOMPARE(g.Net.Period(), period);
    QCOMPARE(g.Net.Period(), AnimPeriodForSpeed(speed));
    QCOMPARE(g.Net.Animate(), flag);
}

void TstGameLevels::faultyAltSchemePlaysBuiltIn()
{
    QTemporaryDir dir;
    QVERIFY(platform::WriteTextFile(dir.filePath("bad.ls"), "s 0 50 s1\r\nt t1\r\ng j3\r\nr 100\r\nt t2\r\n"));
    const QStringList own = {"s 0 50 a", "r 100", "t x"};
    TGame g(own, true);
    g.Levels = {QStringList(), own, {"s 0 60 b", "r 100", "t y"}};
    g.Game.ProgramFolder = dir.path();
    g.Game.Settings.AltSchemes[2] = "bad.ls";
    g.Game.StartLevel(2, false);
    QCOMPARE(g.View.Errors, QStringList{"Ошибка в схеме 'bad.ls', строка 3: Неизвестный узел 'j3'"});
    QCOMPARE(g.Game.Level(), 2);
    QCOMPARE(g.Game.Caption(), QString("Вентилон"));
    QCOMPARE(g.Game.SchemeLines(), g.Levels[2]);
    QCOMPARE(g.Game.SwitchCount(), 1);
    QCOMPARE(g.Game.Switches(0).Name, QString("b"));
    QCOMPARE(g.Game.MechanismCount(), 1);
    QVERIFY(g.Game.ScoreTimer().Enabled());
    QCOMPARE(g.View.LevelMessages.last(), 2);
    QVERIFY(g.Game.ClickSwitch(0));
}

void TstGameLevels::faultySchemeFileKeepsTheShownScheme()
{
    const QStringList own = {"s 0 50 a", "r 100", "t x"};
    TGame g(own, true);
    QVERIFY(g.Game.ClickSwitch(0));
    QVERIFY(!g.Game.PlaySchemeFile("/some/where/bad.ls", {"s 0 50 s1", "t t1", "g j3", "r 100", "t t2"}));
    QCOMPARE(g.View.Errors, QStringList{"Ошибка в схеме 'bad.ls', строка 3: Неизвестный узел 'j3'"});
    QCOMPARE(g.Game.SchemeLines(), own);
    QCOMPARE(g.Game.SwitchCount(), 1);
    QCOMPARE(g.Game.Switches(0).Name, QString("a"));
    QCOMPARE(g.Game.MechanismCount(), 1);
    // A fault found after the lines were read names no line.
    QStringList many;
    for (int k = 0; k < 21; ++k)
        many << QStringLiteral("s 0 %1 s%2").arg(10 + 15 * k).arg(k) << "r 100" << QStringLiteral("t t%1").arg(k);
    QVERIFY(!g.Game.PlaySchemeFile("many.ls", many));
    QVERIFY(g.View.Errors.last().startsWith("Ошибка в схеме 'many.ls'"));
    QVERIFY(g.Game.PlaySchemeFile("good.ls", {"s 0 60 b", "r 100", "t y"}));
    QCOMPARE(g.Game.Switches(0).Name, QString("b"));
}

void TstGameLevels::askedLevelChange()
{
    TGame g;
    g.Game.StartLevel(2, false);
    g.View.Answers = {platform::TMsgResult::No};
    g.Game.StartLevel(3, true);
    QCOMPARE(g.View.Asked, QStringList{"Вы действительно хотите перейти на уровень 3?"});
    QCOMPARE(g.Game.Level(), 2);
    g.View.Answers = {platform::TMsgResult::Yes};
    g.Game.SetScore(500);
    g.Game.StartLevel(3, true);
    QCOMPARE(g.Game.Level(), 3);
    QCOMPARE(g.Game.Score(), 500);
}

void TstGameLevels::faultySchemeClearsRecords()
{
    TGame g;
    g.Net.OnProcessLine = [&](TPipeNetwork&, int line) { g.Game.PolygonProcessLine(line); };
    QVERIFY_THROWS_EXCEPTION(EPipesError, g.Game.LoadScheme({"s 0 10 a", "t x", "g nowhere"}, false));
    QCOMPARE(g.Game.CurrentSchemeLine(), 2);
    QCOMPARE(g.Game.SwitchCount(), 0);
    QVERIFY(!g.Game.Busy());
    g.Game.SrcPBMouseUp(40, 10);  // nothing to toggle, nothing thrown
}

void TstGameLevels::newSchemeStopsAFallInProgress()
{
    TGame g;
    g.Set("s1");
    g.Set("s2");
    g.Click("s1");
    g.Clock.Advance(200);
    QVERIFY(g.Game.Falling());
    g.Game.StartLevel(2, false);
    QVERIFY(!g.Game.Falling());
    g.Clock.Advance(2000);
    QCOMPARE(g.Game.CrystalY(), 15);
    QCOMPARE(g.Game.CrystalLevel(), 0);
}

void TstGameLevels::designerStopsTheCrystal()
{
    TGame g;
    g.Set("s1");
    g.Set("s2");
    g.View.Designer = true;
    g.View.CrystalPictures.clear();
    g.Game.DrawCrystal(false, false);
    QVERIFY(g.View.CrystalPictures.isEmpty());
    g.Click("s1");
    g.Clock.Advance(1000);
    QCOMPARE(g.Game.CrystalY(), 15);
    QVERIFY(!g.Game.Falling());

    g.Game.SetScore(10);
    g.Game.EndDesignMode();
    QCOMPARE(g.Game.Score(), 1000);
    QCOMPARE(g.Game.Level(), 1);
    QCOMPARE(g.View.CrystalPictures.last(), 0);  // drawn although the designer is still up
}

void TstGameLevels::startCountsDownOnce()
{
    TGame g;
    int settingsRead = 0;
    g.Game.Start([&] {
        ++settingsRead;
        QCOMPARE(g.Game.Score(), 999);
    });
    QCOMPARE(settingsRead, 1);
    QCOMPARE(g.Game.Level(), 1);
    QCOMPARE(g.Game.SpareCrystals(), 4);
    QVERIFY(g.Game.ScoreTimer().Enabled());
    g.Clock.Advance(1000);
    QCOMPARE(g.Game.Score(), 998);
}

VENTILON_TEST(TstGameLevels)
#include "tst_gamelevels.moc"
