// The game's rules played move by move on a clock advanced by hand: switches, mechanisms, falls
// and crashes.
#include "gamemodelfixture.h"
#include "testmain.h"

class TstGameModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void timerRules();
    void setUpReadsTheScheme();
    void switchNamedWithNoBreakSpace();
    void switchPicturesMoveApartWhenCrowded();
    void switchClickBoxes_data();
    void switchClickBoxes();
    void mechanismsRankedByHeight_data();
    void mechanismsRankedByHeight();
    void tooManyInOuts_data();
    void tooManyInOuts();
    void armTravelsInFourSteps();
    void fallOntoNextPlatform();
    void fallWaitsForFullRetraction();
    void targetFixedWhenFallBegins();
    void clicksIgnoredWhileFalling();
    void crashOverAPlatform();
    void crashFromTopOntoCushion();
    void crashShutsOutClicksAndSteps();
    void restartLeavesCrystalOnTop();
    void crashFramesOnlyOverTheirLevel_data();
    void crashFramesOnlyOverTheirLevel();
};

void TstGameModel::timerRules()
{
    TManualClock clock;
    auto t = clock.NewTimer();
    QList<qint64> ticks;
    t->OnTimer = [&] { ticks << clock.Now(); };
    t->SetInterval(50);
    t->SetEnabled(true);
    clock.Advance(30);
    t->SetEnabled(true);  // already running: keeps its rhythm
    clock.Advance(40);
    QCOMPARE(ticks, QList<qint64>{50});
    t->SetInterval(100);  // a new interval counts again from now
    clock.Advance(100);
    QCOMPARE(ticks, (QList<qint64>{50, 170}));
    t->SetEnabled(false);
    t->SetEnabled(true);  // off and on again: a fresh countdown
    clock.Advance(150);
    QCOMPARE(ticks, (QList<qint64>{50, 170, 270}));
    t->SetInterval(0);
    clock.Advance(1000);
    QCOMPARE(ticks.size(), 3);
    QCOMPARE(clock.Running(), 0);
}

void TstGameModel::setUpReadsTheScheme()
{
    TGame g({"s 0 50 a", "r 10", "t x", "s 0 90  ", "r 10", "t  ", "s 0 70 b", "r 10", "t y"});
    QCOMPARE(g.Game.SwitchCount(), 2);
    QCOMPARE(g.Game.Switches(0).Name, QString("a"));
    QCOMPARE(g.Game.SourceOf("B"), 2);
    QCOMPARE(g.Game.Switches(1).Name, QString("b"));
    QCOMPARE(g.Game.Switches(1).Y, 70);
    QCOMPARE(g.Game.MechanismCount(), 2);
    QCOMPARE(g.Game.Mechanisms(1).Name, QString("y"));
    QCOMPARE(g.Game.Mechanisms(1).X, 10);
    QVERIFY(!g.Game.Busy());
    QCOMPARE(g.Game.CrystalLevel(), 0);
    QCOMPARE(g.Game.CrystalY(), 50 - 35);
    QCOMPARE(g.Game.CrystalX(), 117);
    QCOMPARE(g.View.CrystalPictures, QList<int>{0});
}

void TstGameModel::switchNamedWithNoBreakSpace()
{
    // The network keeps a trailing no-break space in the name; the switch must still find its source.
    TGame g({QStringLiteral("s 0 50 a\u00A0"), "r 10", "t x", "s 0 100 b", "r 10", "t y"});
    QCOMPARE(g.Game.Switches(0).Name, QString("a"));
    QVERIFY(g.Game.ClickSwitch(0));
    QVERIFY(g.Net.Inputs(0));
    QVERIFY(g.Game.Mechanisms(0).Value);
    g.Game.SwitchAllOff();
    QVERIFY(!g.Net.Inputs(0));
}

void TstGameModel::switchPicturesMoveApartWhenCrowded()
{
    // The sources of the first level: pairs 26 apart are each moved one pixel apart.
    QStringList map;
    for (int y : {45, 110, 136, 201, 270, 296})
        map << QStringLiteral("s 0 %1 s%1").arg(y) << "r 10" << QStringLiteral("t t%1").arg(y);
    TGame g(map);
    QList<int> tops;
    for (int i = 0; i < g.Game.SwitchCount(); ++i)
        tops << g.Game.SwitchPictureTop(i);
    QCOMPARE(tops, (QList<int>{33, 97, 125, 189, 257, 285}));

    // An odd overlap rounds half-way to the even neighbour: 27 / 2 = 13.5 gives 14.
    TGame h({"s 0 100 a", "r 1", "t x", "s 0 101 b", "r 1", "t y"});
    QCOMPARE(h.Game.SwitchPictureTop(0), 100 - 12 - 14);
    QCOMPARE(h.Game.SwitchPictureTop(1), 101 - 12 + 14);
}

void TstGameModel::switchClickBoxes_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("toggled");
    // Boxes: 110 -> 99..125, 136 -> 125..151 (not moved apart like the pictures), x 32..58.
    QTest::newRow("inside first") << 40 << 100 << "s110";
    QTest::newRow("overlap goes to the earlier") << 40 << 125 << "s110";
    QTest::newRow("second") << 58 << 151 << "s136";
    QTest::newRow("below the boxes") << 40 << 152 << "";
    QTest::newRow("left of the boxes") << 31 << 110 << "";
    QTest::newRow("right edge excluded") << 59 << 110 << "";
}

void TstGameModel::switchClickBoxes()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, toggled);
    TGame g({"s 0 110 s110", "r 10", "t a", "s 0 136 s136", "r 10", "t b"});
    g.Game.SrcPBMouseUp(x, y);
    QString on;
    for (int i = 0; i < g.Game.SwitchCount(); ++i) {
        const bool value = g.Net.Inputs(g.Net.SourceIndex(g.Game.Switches(i).Name));
        QCOMPARE(g.Game.Switches(i).Value, value);
        if (value)
            on = g.Game.Switches(i).Name;
    }
    QCOMPARE(on, toggled);
}

void TstGameModel::mechanismsRankedByHeight_data()
{
    QTest::addColumn<QStringList>("map");
    QTest::addColumn<QList<int>>("orders");
    QTest::newRow("by height") << QStringList{"s 0 200 a", "t x", "s 0 100 b", "t y", "s 0 300 c", "t z"}
                               << QList<int>{1, 0, 2};
    QTest::newRow("equal heights in list order")
        << QStringList{"s 0 200 a", "t x", "s 0 100 b", "t y", "s 0 200 c", "t z"} << QList<int>{1, 0, 2};
    QTest::newRow("blank names skipped") << QStringList{"s 0 200 a", "t   ", "s 0 100 b", "t y", "s 0 50 c", "t z"}
                                         << QList<int>{1, 0};
}

void TstGameModel::mechanismsRankedByHeight()
{
    QFETCH(QStringList, map);
    QFETCH(QList<int>, orders);
    TGame g(map);
    QList<int> got;
    for (int i = 0; i < g.Game.MechanismCount(); ++i)
        got << g.Game.Mechanisms(i).Order;
    QCOMPARE(got, orders);
    QCOMPARE(g.Game.MechanismAt(-1), -1);
    QCOMPARE(g.Game.MechanismAt(g.Game.MechanismCount()), -1);
}

void TstGameModel::tooManyInOuts_data()
{
    QTest::addColumn<int>("sources");
    QTest::addColumn<int>("terminals");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("20 and 20") << 20 << 20 << true;
    QTest::newRow("21 sources") << 21 << 1 << false;
    QTest::newRow("21 terminals") << 1 << 21 << false;
}

void TstGameModel::tooManyInOuts()
{
    QFETCH(int, sources);
    QFETCH(int, terminals);
    QFETCH(bool, accepted);
    QStringList map;
    for (int k = 0; k < std::max(sources, terminals); ++k) {
        if (k < sources)
            map << QStringLiteral("s 0 %1 s%1").arg(10 + 15 * k);
        if (k < terminals)
            map << QStringLiteral("t t%1").arg(k);
    }
    TGame g;
    bool threw = false;
    try {
        g.Game.LoadScheme(map, true);
    } catch (const EVentilonError&) {
        threw = true;
    }
    QCOMPARE(!threw, accepted);
    QCOMPARE(g.Game.SwitchCount(), accepted ? sources : 0);
    QCOMPARE(g.Game.MechanismCount(), accepted ? terminals : 0);
    QVERIFY(!g.Game.Busy());
}

void TstGameModel::armTravelsInFourSteps()
{
    TGame g;
    g.Click("s2");
    QList<int> ext{g.Mech(1).Extension};
    for (int k = 0; k < 4; ++k) {
        g.Clock.Advance(50);
        ext << g.Mech(1).Extension;
    }
    QCOMPARE(ext, (QList<int>{1, 2, 3, 4, 4}));
    QVERIFY(!g.Mech(1).Timer->Enabled());

    // Back and forth: the arm starts its travel again from the far end.
    g.Click("s2");
    g.Clock.Advance(50);
    QCOMPARE(g.Mech(1).Extension, 2);
    g.Click("s2");
    QCOMPARE(g.Mech(1).Extension, 1);
    g.Clock.Advance(150);
    QCOMPARE(g.Mech(1).Extension, 4);
}

void TstGameModel::fallOntoNextPlatform()
{
    TGame g;
    g.Set("s1");
    g.Set("s2");
    g.Click("s1");
    g.Clock.Advance(149);
    QCOMPARE(g.Game.CrystalY(), 15);
    g.Clock.Advance(1);
    // The first step of the fall is taken at once, the others every 50 ms.
    QVERIFY(g.Game.Falling());
    QCOMPARE(g.Game.CrystalY(), 25);
    g.Clock.Advance(400);
    QCOMPARE(g.Game.CrystalY(), 105);
    g.Clock.Advance(50);
    QVERIFY(!g.Game.Falling());
    QCOMPARE(g.Game.CrystalY(), 115);
    QCOMPARE(g.Game.CrystalLevel(), 1);
    QVERIFY(!g.Game.Crashed());
    QCOMPARE(g.Game.FallTimer().Tag, -1);
    QCOMPARE(g.Game.CrashCount(), 0);
}

void TstGameModel::fallWaitsForFullRetraction()
{
    TGame g;
    g.Set("s1");
    g.Set("s2");
    g.Click("s1");
    g.Clock.Advance(100);
    QCOMPARE(g.Mech(0).Extension, 1);
    g.Click("s1");  // current back before the arm is in: no fall
    g.Clock.Advance(1000);
    QCOMPARE(g.Game.CrystalLevel(), 0);
    QCOMPARE(g.Game.CrystalY(), 15);
    QCOMPARE(g.Mech(0).Extension, 4);
}

void TstGameModel::targetFixedWhenFallBegins()
{
    // A fall over 125 pixels to a platform whose current goes during the fall: the crystal lands
    // where the platform was and stays; a platform that gets current below is not looked at.
    TGame g({"s 0 50 s1", "r 100", "t t1", "s 0 175 s2", "r 100", "t t2", "s 0 250 s3", "r 100", "t t3"});
    g.Set("s1");
    g.Set("s2");
    g.Click("s1");
    g.Clock.Advance(150);
    QVERIFY(g.Game.Falling());
    g.Net.SetInputs(g.Net.SourceIndex("s2"), false);
    g.Net.SetInputs(g.Net.SourceIndex("s3"), true);
    g.Clock.Advance(1000);
    QCOMPARE(g.Game.CrystalLevel(), 1);
    QCOMPARE(g.Game.CrystalY(), 175 - 35);  // the last step was the short one of 5 pixels
    QCOMPARE(g.Game.CrashCount(), 0);
    QVERIFY(!g.Game.Falling());
    // It rests in the air until that platform again completes a retraction.
    g.Click("s3");
    g.Clock.Advance(1000);
    QCOMPARE(g.Game.CrystalLevel(), 1);
    g.Set("s2");
    g.Click("s2");
    g.Clock.Advance(150);
    QVERIFY(g.Game.Falling());
}

void TstGameModel::clicksIgnoredWhileFalling()
{
    TGame g;
    g.Set("s1");
    g.Set("s2");
    g.Click("s1");
    g.Clock.Advance(200);
    QVERIFY(g.Game.Falling());
    QVERIFY(!g.Game.ClickSwitch(g.Switch("s3")));
    g.Game.SrcPBMouseUp(40, 250);
    QVERIFY(!g.Net.Inputs(g.Net.SourceIndex("s3")));
    QVERIFY(!g.Game.Switches(g.Switch("s3")).Value);
}

void TstGameModel::crashOverAPlatform()
{
    TGame g;
    g.Game.SetScore(900);
    g.Set("s1");
    g.Set("s3");
    g.View.CrystalPictures.clear();
    g.Click("s1");
    g.Clock.Advance(150);
    QVERIFY(g.Game.Crashed());
    g.Clock.Advance(2000);  // fall of 200 pixels: 20 steps, then the crash frames
    g.Clock.Advance(500);
    QCOMPARE(g.Game.CrashCount(), 1);
    QCOMPARE(g.View.CrashMessages, 1);
    QCOMPARE(g.View.CrystalPictures.mid(g.View.CrystalPictures.size() - 6), (QList<int>{1, 2, 3, 4, -1, 0}));
    QCOMPARE(g.Game.SpareCrystals(), 3);
    QCOMPARE(g.Game.Score(), 700);
    QCOMPARE(g.Game.CrystalLevel(), 0);
    QCOMPARE(g.Game.CrystalY(), 15);
    QVERIFY(!g.Game.Crashed());
    QVERIFY(!g.Game.InCrash());
    QVERIFY(g.Game.ScoreTimer().Enabled());
    for (int i = 0; i < g.Game.SwitchCount(); ++i) {
        QVERIFY(!g.Game.Switches(i).Value);
        QVERIFY(!g.Net.Inputs(g.Net.SourceIndex(g.Game.Switches(i).Name)));
    }
    for (int i = 0; i < g.Game.MechanismCount(); ++i)
        QCOMPARE(g.Game.Mechanisms(i).Extension, 0);
}

void TstGameModel::crashFromTopOntoCushion()
{
    TGame g;
    g.Set("s1");
    g.Click("s1");
    g.Clock.Advance(150);
    QVERIFY(g.Game.Crashed());
    QCOMPARE(g.Game.CrystalLevel(), 3);
    g.Clock.Advance(5000);
    QCOMPARE(g.Game.CrashCount(), 1);
    QCOMPARE(g.Game.Level(), 1);
}

void TstGameModel::crashShutsOutClicksAndSteps()
{
    // During the crash animation a click that would retract the platform at the landing rank must
    // neither toggle the switch nor start a second crash.
    TGame g;
    g.Set("s1");
    g.Set("s3");
    int clicksDuringCrash = 0;
    g.Game.CrashTimer().OnTimer = [&, inner = g.Game.CrashTimer().OnTimer] {
        if (g.Game.InCrash() && g.Game.ClickSwitch(g.Switch("s3")))
            ++clicksDuringCrash;
        g.Game.CrystalStep();
        inner();
    };
    g.Click("s1");
    g.Clock.Advance(5000);
    QCOMPARE(clicksDuringCrash, 0);
    QCOMPARE(g.Game.CrashCount(), 1);
    QCOMPARE(g.Game.SpareCrystals(), 3);
    QCOMPARE(g.Game.CrystalLevel(), 0);
}

void TstGameModel::restartLeavesCrystalOnTop()
{
    // With every switch off the top and third platforms have current, the second has none (as on
    // the first level). After the restart the crystal stays on top, however long nobody clicks;
    // only the next click of the top switch drops it past the second platform onto the third
    // again, where it breaks once more.
    TGame g({"s 0 50 s1", "r 100", "@ n1 not", "r 50", "t t1", "s 0 150 s2", "r 100", "t t2", "s 0 250 s3", "r 100",
             "@ n3 not", "r 50", "t t3", "s 0 330 s4", "r 100", "t t4"},
            true);
    QVERIFY(g.Mech(0).Value && !g.Mech(1).Value && g.Mech(2).Value);
    g.Click("s1");
    g.Clock.Advance(150);
    QCOMPARE(g.Game.CrystalLevel(), 2);
    QVERIFY(g.Game.Crashed());
    g.Clock.Advance(5000);
    QCOMPARE(g.Game.CrashCount(), 1);
    QVERIFY(!g.Game.InCrash());
    QCOMPARE(g.Game.CrystalLevel(), 0);
    QCOMPARE(g.Game.CrystalY(), 15);
    QCOMPARE(g.Mech(0).Extension, 4);
    QCOMPARE(g.Mech(1).Extension, 0);
    QCOMPARE(g.View.CrystalPlaces.last(), QPoint(117, 15));
    QCOMPARE(g.View.CrystalPictures.last(), 0);
    QCOMPARE(g.Clock.Running(), 1);  // only the score timer
    g.Clock.Advance(10000);
    QCOMPARE(g.Game.CrystalLevel(), 0);
    QCOMPARE(g.Game.CrystalY(), 15);
    QCOMPARE(g.Game.CrashCount(), 1);

    g.Click("s1");
    g.Clock.Advance(5000);
    QCOMPARE(g.Game.CrashCount(), 2);
    QCOMPARE(g.View.CrystalPlaces.at(g.View.CrystalPictures.lastIndexOf(4)), QPoint(117, 250 - 35));
}

void TstGameModel::crashFramesOnlyOverTheirLevel_data()
{
    QTest::addColumn<bool>("designer");
    QTest::newRow("a level started meanwhile") << false;
    QTest::newRow("the designer opened meanwhile") << true;
}

void TstGameModel::crashFramesOnlyOverTheirLevel()
{
    // The menu works during the animation. A level started then must not have its own crystal,
    // nor its column, drawn over with the breaking one; with the designer up none is drawn at all.
    QFETCH(bool, designer);
    TGame g;
    g.Set("s1");
    g.Set("s3");
    bool acted = false;
    g.Game.CrashTimer().OnTimer = [&, inner = g.Game.CrashTimer().OnTimer] {
        if (!acted) {
            acted = true;
            if (designer)
                g.View.Designer = true;
            else
                g.Game.StartLevel(2, false);
            g.View.CrystalPictures.clear();
            g.View.CrystalPlaces.clear();
        }
        inner();
    };
    g.Click("s1");
    g.Clock.Advance(6000);
    QVERIFY(acted);
    QCOMPARE(g.Game.CrashCount(), 1);
    QCOMPARE(g.Game.SpareCrystals(), 3);
    QVERIFY(!g.Game.InCrash());
    if (designer) {
        QVERIFY(g.View.CrystalPictures.isEmpty());
        QVERIFY(!g.Game.ScoreTimer().Enabled());
        return;
    }
    QCOMPARE(g.Game.Level(), 2);
    // No more frames over the new level, only its crystal on top after the restart.
    QCOMPARE(g.View.CrystalPictures, QList<int>{0});
    QCOMPARE(g.View.CrystalPlaces, QList<QPoint>{QPoint(117, 15)});
}

VENTILON_TEST(TstGameModel)
#include "tst_gamemodel.moc"
