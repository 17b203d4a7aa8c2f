#include "pipes/pipenetwork.h"
#include "platform/errors.h"
#include "testmain.h"

#include <QTest>

namespace {

// Records what the network asks of its view, in order.
struct TLogView : IPipeView {
    QStringList* log;
    explicit TLogView(QStringList* l) : log(l) {}
    void FillBackground() override { *log << "fill"; }
    void DrawNetwork(bool full) override { *log << (full ? "draw" : "flow"); }
    void ShowPicture(bool clipped) override { *log << (clipped ? "show-clipped" : "show"); }
};

// A gate stand-in that logs its recomputes and may act on the network when asked.
struct TFakeGate : IPipeGate {
    QString name;
    QStringList* log;
    TPipeNetwork* removed = nullptr;
    std::function<void()> onRecalc;
    TFakeGate(QString n, QStringList* l) : name(std::move(n)), log(l) {}
    void Recalculate() override
    {
        *log << "recalc " + name;
        if (onRecalc)
            onRecalc();
    }
    void PipesRemoved(TPipeNetwork* net) override { removed = net; }
};

QStringList Lines(const char* text)
{
    return QString::fromUtf8(text).split(u'|');
}

}  // namespace

class TestPipeNetwork : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("name");
        QTest::newRow("terminal name with spaces") << "t my out" << int(pkTerminal) << -1 << -1 << "my out";
        QTest::newRow("source name after numbers") << "s 0 45 left switch" << int(pkSource) << 0 << 45 << "left switch";
        QTest::newRow("joint name is whole rest") << " \tj  12 x " << int(pkJoint) << 12 << -1 << "12 x";
        QTest::newRow("goto with number") << "g 5" << int(pkGoto) << 5 << -1 << "5";
        QTest::newRow("capital letter is none") << "S 0 45 s1" << int(pkNone) << 0 << 45 << "s1";
        QTest::newRow("missing number") << "r" << int(pkRight) << -1 << -1 << "";
        QTest::newRow("not decimal") << "d 1x 0x10" << int(pkDown) << -1 << -1 << "";
        QTest::newRow("signs") << "u -3 +4" << int(pkUp) << -3 << 4 << "";
        QTest::newRow("beyond 32 bits") << "l 2147483648" << int(pkLeft) << -1 << -1 << "";
        QTest::newRow("several spaces") << "s   7    8   a  b  " << int(pkSource) << 7 << 8 << "a  b";
        QTest::newRow("tab is no separator") << "r 5\t6" << int(pkRight) << -1 << -1 << "";
        QTest::newRow("empty") << "  \t " << int(pkNone) << -1 << -1 << "";
        QTest::newRow("ring") << "h" << int(pkRing) << -1 << -1 << "";
        // Each word taken leaves at most 999 characters after it.
        QTest::newRow("long source name")
            << "s 1 2 " + QString(1200, u'n') << int(pkSource) << 1 << 2 << QString(997, u'n');
        QTest::newRow("long joint name") << "j " + QString(1200, u'n') << int(pkJoint) << -1 << -1
                                         << QString(1200, u'n');
    }
    void readLine()
    {
        QFETCH(QString, line);
        QFETCH(int, kind);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, name);
        const TPipeMapLine r = ReadPipeMapLine(line);
        QCOMPARE(int(r.Kind), kind);
        QCOMPARE(r.A, a);
        QCOMPARE(r.B, b);
        QCOMPARE(r.Name, name);
    }

    void buildsSourceSegmentTerminal()
    {
        TPipeNetwork n;
        QList<int> lines;
        n.OnProcessLine = [&](TPipeNetwork& s, int i) {
            QCOMPARE(&s, &n);
            lines << i;
        };
        n.SetMapList(Lines("s 10 20 a|r 30|t b"));
        QCOMPARE(lines, (QList<int>{0, 1, 2}));
        QCOMPARE(n.Sources().size(), size_t(1));
        QCOMPARE(n.Sources()[0].Name, QString("a"));
        QCOMPARE(n.Sources()[0].Pos, 10 * 10000 + 20);
        QCOMPARE(n.Elements().size(), size_t(1));
        const TPipeElement& e = n.Elements()[0];
        QCOMPARE(e.X, 10);
        QCOMPARE(e.Y, 20);
        QCOMPARE(e.Length, 30);
        QCOMPARE(e.Kind, pkRight);
        QCOMPARE(e.PrevKind, pkSource);
        QVERIFY(e.EndsAtTerminal);
        QCOMPARE(e.Source, 0);
        QCOMPARE(e.PhaseOrigin, 10);
        QCOMPARE(n.Terminals().size(), size_t(1));
        QCOMPARE(n.Terminals()[0].Name, QString("b"));
        QCOMPARE(n.Terminals()[0].Pos, 40 * 10000 + 20);
        QCOMPARE(n.TerminalSources()[0], 0);
    }

    // Where the cursor ends up is shown by the joint placed after the line under test.
    void cursorMoves_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("goto number") << "s 1 1|j a|g 5|j" << 5 << -1;
        QTest::newRow("capital S is a cursor line") << "S 0 45 s1|j" << 0 << 45;
        QTest::newRow("other line, no numbers") << "s 3 3|; note|j" << -1 << -1;
        QTest::newRow("bare r goes left one") << "s 10 10|r|j" << 9 << 10;
        QTest::newRow("up down left right") << "s 10 10|u 3|r 7|d 20|l 2|j" << 15 << 27;
        QTest::newRow("terminal keeps cursor") << "s 4 4|r 6|t|j" << 10 << 4;
    }
    void cursorMoves()
    {
        QFETCH(QString, map);
        QFETCH(int, x);
        QFETCH(int, y);
        TPipeNetwork n;
        n.SetMapList(map.split(u'|'));
        const TPipeElement& j = n.JointElement(int(n.Joints().size()) - 1);
        QCOMPARE(j.X, x);
        QCOMPARE(j.Y, y);
    }

    void gotoJointTakesSourceAndPhase()
    {
        TPipeNetwork n;
        n.SetMapList(Lines("s 0 0 a|r 5|j A|t|s 0 50 b|j|t|g a|d 5|t x|g|r 1|t"));
        QCOMPARE(n.Sources().size(), size_t(2));
        const auto& els = n.Elements();
        // d 5 after "g a" belongs to source 0 and starts at the joint.
        QCOMPARE(els[3].Kind, pkDown);
        QCOMPARE(els[3].X, 5);
        QCOMPARE(els[3].Y, 0);
        QCOMPARE(els[3].Source, 0);
        QCOMPARE(els[3].PrevKind, pkGoto);
        // the bare g finds the unnamed joint of source 1.
        QCOMPARE(els[4].Source, 1);
        QCOMPARE(els[4].Y, 50);
        QCOMPARE(n.TerminalSources()[2], 0);
        QCOMPARE(n.TerminalSources()[3], 1);
        QCOMPARE(n.TerminalIndex("X"), 2);
        QCOMPARE(n.SourceIndex("B"), 1);
        QCOMPARE(n.JointIndex(""), 1);
        QCOMPARE(n.JointIndex("nope"), -1);
    }

    void endsAtTerminalLooksAtNextLineOnly()
    {
        TPipeNetwork n;
        n.SetMapList(Lines("s 0 0|r 5|j x|  t"));
        QVERIFY(!n.Elements()[0].EndsAtTerminal);
        QVERIFY(n.Elements()[1].EndsAtTerminal);
        QCOMPARE(n.Elements()[1].Kind, pkJoint);
        QCOMPARE(n.Elements()[1].Length, 0);
    }

    void unnamedEntriesRepeat()
    {
        TPipeNetwork n;
        n.SetMapList(Lines("s 0 0|t|s 0 10|t|j|j|s 0 20 a|t"));
        QCOMPARE(n.Sources().size(), size_t(3));
        QCOMPARE(n.Terminals().size(), size_t(3));
        QCOMPARE(n.Joints().size(), size_t(2));
        QCOMPARE(n.TerminalSources()[2], 2);
    }

    void buildErrors_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("lastLine");
        QTest::addColumn<int>("sourcesLeft");
        QTest::newRow("joint repeated in other case") << "s 0 0|j A|r 5|j a"
                                                      << "Узел 'a' уже есть в схеме" << 3 << 1;
        QTest::newRow("Cyrillic joint repeated in other case") << "s 0 0|j Узел|r 5|j узел"
                                                               << "Узел 'узел' уже есть в схеме" << 3 << 1;
        QTest::newRow("goto unknown") << "s 0 0|g zz"
                                      << "Узел 'zz' не найден в схеме" << 1 << 1;
        QTest::newRow("bare goto without unnamed joint") << "j a|g"
                                                         << "Узел '' не найден в схеме" << 1 << 0;
        QTest::newRow("source repeated") << "s 0 0 k|t|s 0 9 K"
                                         << "Источник 'K' уже есть в схеме" << 2 << 1;
        QTest::newRow("terminal repeated") << "s 0 0|t q|t q"
                                           << "Терминал 'q' уже есть в схеме" << 2 << 1;
    }
    void buildErrors()
    {
        QFETCH(QString, map);
        QFETCH(QString, message);
        QFETCH(int, lastLine);
        QFETCH(int, sourcesLeft);
        TPipeNetwork n;
        int last = -1;
        int changes = 0;
        n.OnProcessLine = [&](TPipeNetwork&, int i) { last = i; };
        n.OnChange = [&](TPipeNetwork&) { ++changes; };
        try {
            n.SetMapList(map.split(u'|'));
            QFAIL("no error");
        } catch (const EPipesError& e) {
            QCOMPARE(e.Message(), message);
        }
        QCOMPARE(last, lastLine);
        QCOMPARE(int(n.Sources().size()), sourcesLeft);
        QCOMPARE(changes, 0);
    }

    void terminal101IsRangeError()
    {
        QStringList map{"s 0 0"};
        for (int i = 0; i < 101; ++i)
            map << "t";
        TPipeNetwork n;
        QVERIFY_THROWS_EXCEPTION(ERangeError, n.SetMapList(map));
        QCOMPARE(n.Terminals().size(), size_t(100));
        map.removeLast();
        n.SetMapList(map);
        QCOMPARE(n.Terminals().size(), size_t(100));
    }

    void coordinateOverflow_data()
    {
        QTest::addColumn<QString>("map");
        QTest::newRow("right past max") << "s 2147483647 0|r 1";
        QTest::newRow("up past min") << "s 0 -2147483648|u 1";
        QTest::newRow("left of min") << "s -2147483647 0|l 2";
        QTest::newRow("packed source") << "s 214749 0";
        QTest::newRow("packed terminal") << "s 0 0|r 214749|t";
    }
    void coordinateOverflow()
    {
        QFETCH(QString, map);
        TPipeNetwork n;
        QVERIFY_THROWS_EXCEPTION(EOverflowError, n.SetMapList(map.split(u'|')));
    }

    void valuesSurviveRebuildButNotNewMap()
    {
        TPipeNetwork n;
        n.SetMapList(Lines("s 0 0|t|s 0 5|t|t"));
        n.SetInputs(1, true);
        QCOMPARE(n.TerminalSources()[2], 1);
        n.Rebuild();
        QVERIFY(n.Inputs(1));
        QVERIFY(n.Outputs(1));
        // A smaller map leaves terminal 2's entry pointing at source 1.
        n.SetMapList(Lines("s 0 0|t"));
        QVERIFY(!n.Inputs(1));
        QCOMPARE(n.TerminalSources()[2], 1);
        n.SetInputs(1, true);
        QVERIFY(n.Outputs(2));
    }

    void valueAccessErrors()
    {
        TPipeNetwork n;
        const auto message = [](auto f) {
            try {
                f();
            } catch (const EPipesError& e) {
                return e.Message();
            }
            return QString();
        };
        QCOMPARE(message([&] { n.Inputs(100); }), QString("Неизвестный вход #100"));
        QCOMPARE(message([&] { n.SetInputs(-1, true); }), QString("Неизвестный вход #-1"));
        QCOMPARE(message([&] { n.Outputs(-1); }), QString("Неизвестный выход #-1"));
        QCOMPARE(message([&] { n.Outputs(100); }), QString("Неизвестный выход #100"));
        QVERIFY(n.Inputs(99) == false);
    }

    void terminalBeforeAnySourceReadsFalse()
    {
        TPipeNetwork n;
        n.SetMapList(Lines("t|s 0 0|t"));
        n.SetInputs(0, true);
        QCOMPARE(n.TerminalSources()[0], -1);
        QVERIFY(!n.Outputs(0));
        QVERIFY(n.Outputs(1));
    }

    void rebuildOrder()
    {
        QStringList log;
        TLogView view(&log);
        TFakeGate g1("g1", &log), g2("g2", &log);
        TPipeNetwork n;
        n.SetView(&view);
        n.LinkGate(&g1);
        n.LinkGate(&g2);
        n.LinkGate(&g1);
        n.OnProcessLine = [&](TPipeNetwork&, int i) { log << QString("line %1").arg(i); };
        n.OnChange = [&](TPipeNetwork&) { log << "change"; };
        n.SetMapList(Lines("s 0 0|t"));
        QCOMPARE(log, (QStringList{"fill", "line 0", "line 1", "draw", "show", "recalc g1", "recalc g2", "change"}));

        log.clear();
        n.SetInputs(0, true);
        QCOMPARE(log, (QStringList{"flow", "show-clipped", "recalc g1", "recalc g2", "change"}));
        log.clear();
        n.SetInputs(0, true);
        QVERIFY(log.isEmpty());

        log.clear();
        n.Loaded();
        QVERIFY(!log.contains("change"));
        QVERIFY(log.contains("recalc g2"));

        // A failed build draws nothing and tells no one.
        log.clear();
        n.OnProcessLine = nullptr;
        QVERIFY_THROWS_EXCEPTION(EPipesError, n.SetMapList(Lines("j|j x|j x")));
        QCOMPARE(log, QStringList{"fill"});
    }

    void gatesUnlinkedDuringWalkAreSkipped()
    {
        QStringList log;
        TFakeGate a("a", &log), b("b", &log), c("c", &log);
        TPipeNetwork n;
        n.LinkGate(&a);
        n.LinkGate(&b);
        n.LinkGate(&c);
        a.onRecalc = [&] { n.UnlinkGate(&b); };
        n.SetInputs(3, true);
        QCOMPARE(log, (QStringList{"recalc a", "recalc c"}));
        QCOMPARE(n.LinkedGates(), (std::vector<IPipeGate*>{&a, &c}));
    }

    // Unlinking many gates in any order keeps the others in their link order, and a gate
    // linked again goes to the end, once.
    void gatesKeepLinkOrderThroughManyUnlinks()
    {
        QStringList log;
        std::vector<std::unique_ptr<TFakeGate>> gates;
        TPipeNetwork n;
        for (int i = 0; i < 40; ++i) {
            gates.push_back(std::make_unique<TFakeGate>(QString::number(i), &log));
            n.LinkGate(gates.back().get());
        }
        std::vector<IPipeGate*> expected;
        for (int i = 0; i < 40; ++i) {
            if (i % 3 == 0)
                n.UnlinkGate(gates[size_t(39 - i)].get());
        }
        for (int i = 0; i < 40; ++i)
            if ((39 - i) % 3 != 0)
                expected.push_back(gates[size_t(i)].get());
        QCOMPARE(n.LinkedGates(), expected);
        n.LinkGate(gates[0].get());
        n.LinkGate(gates[0].get());
        n.UnlinkGate(gates[1].get());
        n.LinkGate(gates[39].get());
        expected.erase(std::find(expected.begin(), expected.end(), gates[1].get()));
        expected.push_back(gates[0].get());
        expected.push_back(gates[39].get());
        QCOMPARE(n.LinkedGates(), expected);
        QVERIFY(n.IsLinked(gates[39].get()));
        QVERIFY(!n.IsLinked(gates[1].get()));

        log.clear();
        n.SetInputs(3, true);
        QCOMPARE(log.size(), qsizetype(expected.size()));
        QCOMPARE(log.front(), QStringLiteral("recalc 2"));
        QCOMPARE(log.back(), QStringLiteral("recalc 39"));
    }

    // A gate keeps its place in each network it is linked to: more networks than its two
    // places, a copy (linked nowhere), a gate freed while linked, a network freed first.
    void gateLinkedToManyNetworks()
    {
        QStringList log;
        TFakeGate a("a", &log), b("b", &log);
        std::vector<std::unique_ptr<TPipeNetwork>> nets;
        for (int i = 0; i < 4; ++i) {
            nets.push_back(std::make_unique<TPipeNetwork>());
            nets.back()->LinkGate(&a);
            nets.back()->LinkGate(&b);
        }
        nets[1]->UnlinkGate(&a);
        nets[2]->UnlinkGate(&a);
        nets[2]->LinkGate(&a);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(nets[size_t(i)]->IsLinked(&a), i != 1);
        QCOMPARE(nets[2]->LinkedGates(), (std::vector<IPipeGate*>{&b, &a}));

        const TFakeGate copy = a;
        for (const auto& n : nets)
            QVERIFY(!n->IsLinked(&copy));

        {
            auto c = std::make_unique<TFakeGate>("c", &log);
            for (const auto& n : nets)
                n->LinkGate(c.get());
            const TPipeNetwork* gone = nets[3].get();
            nets[3].reset();
            QCOMPARE(c->removed, gone);
            QCOMPARE(a.removed, gone);
        }
        log.clear();
        nets[0]->SetInputs(1, true);
        QCOMPARE(log, (QStringList{"recalc a", "recalc b"}));
        QCOMPARE(nets[1]->LinkedGates(), (std::vector<IPipeGate*>{&b}));
        QCOMPARE(nets[2]->LinkedGates(), (std::vector<IPipeGate*>{&b, &a}));
    }

    void nestedWritesFireInnermostFirst()
    {
        QStringList log;
        TFakeGate g("g", &log);
        TPipeNetwork n;
        n.LinkGate(&g);
        // The gate copies source 0 into source 1, as a buffer would.
        g.onRecalc = [&] { n.SetInputs(1, n.Inputs(0)); };
        n.OnChange = [&](TPipeNetwork& s) { log << QString("change %1%2").arg(s.Inputs(0)).arg(s.Inputs(1)); };
        n.SetInputs(0, true);
        QCOMPARE(log, (QStringList{"recalc g", "recalc g", "change 11", "change 11"}));
    }

    void endlessLoopIsStopped()
    {
        QStringList log;
        TFakeGate g("g", &log);
        TPipeNetwork n;
        n.LinkGate(&g);
        // An inverter fed by its own output never settles.
        g.onRecalc = [&] { n.SetInputs(0, !n.Inputs(0)); };
        try {
            n.SetInputs(0, true);
            QFAIL("no error");
        } catch (const EPipesError& e) {
            QVERIFY(e.Message().contains("зациклились"));
        }
        QCOMPARE(log.size(), TPipeNetwork::MaxPropagationDepth);
        // The network stays usable once the loop is broken.
        g.onRecalc = nullptr;
        const bool v = n.Inputs(0);
        n.SetInputs(0, !v);
        QCOMPARE(n.Inputs(0), !v);
    }

    void destroyingTellsGates()
    {
        QStringList log;
        TFakeGate g("g", &log);
        {
            TPipeNetwork n;
            n.LinkGate(&g);
            QVERIFY(n.IsLinked(&g));
        }
        QVERIFY(g.removed != nullptr);
    }

    void animationTimer()
    {
        QStringList log;
        TLogView view(&log);
        TPipeNetwork n;
        n.SetView(&view);
        n.SetMapList(Lines("s 0 0|r 10|t"));
        QVERIFY(!n.TimerActive());
        n.SetAnimate(true);
        QVERIFY(n.TimerActive());
        QCOMPARE(n.TimerInterval(), 1000);
        n.SetPeriod(100);
        QCOMPARE(n.TimerInterval(), 100);
        QVERIFY_THROWS_EXCEPTION(ERangeError, n.SetPeriod(-1));
        QCOMPARE(n.Period(), 100);
        n.SetPeriod(0);
        QVERIFY(!n.TimerActive());
        n.SetPeriod(100);
        QVERIFY(n.TimerActive());
        n.SetAnimate(false);
        QVERIFY(!n.TimerActive());
        n.SetInputs(0, true);
        QVERIFY(!n.TimerActive());
        n.SetAnimate(true);

        // A failed drawing pass leaves the timer stopped.
        struct TFailView : TLogView {
            using TLogView::TLogView;
            void DrawNetwork(bool) override { throw EPipesError("x"); }
        } fail(&log);
        n.SetView(&fail);
        QVERIFY_THROWS_EXCEPTION(EPipesError, n.RedrawFlow());
        QVERIFY(!n.TimerActive());
        n.SetView(&view);
        n.RedrawFlow();
        QVERIFY(n.TimerActive());
    }

    void realTimerDrivesTicks()
    {
        TPipeNetwork n;
        n.SetMapList(Lines("s 0 0|r 10|t"));
        n.SetPeriod(1);
        QVERIFY(!n.TimerActive());
        n.SetAnimate(true);
        QTRY_VERIFY(n.Phase() != 10);
    }

    void phase_data()
    {
        QTest::addColumn<int>("tickLength");
        QTest::addColumn<int>("moveStep");
        QTest::addColumn<QList<int>>("phases");
        QTest::newRow("5 by 2") << 5 << 2 << QList<int>{2, 4, 6, 8, 0, 2};
        QTest::newRow("5 by 3") << 5 << 3 << QList<int>{3, 6, 9, 2};
        QTest::newRow("backwards") << 5 << -3 << QList<int>{7, 4, 1, 8};
        QTest::newRow("step past period") << 2 << 9 << QList<int>{1, 2};
    }
    void phase()
    {
        QFETCH(int, tickLength);
        QFETCH(int, moveStep);
        QFETCH(QList<int>, phases);
        TPipeNetwork n;
        n.SetTickLength(tickLength);
        n.SetMoveStep(moveStep);
        n.SetMapList(Lines("s 0 0|r 10|t"));
        QCOMPARE(n.Phase(), 2 * tickLength);
        QList<int> got;
        for (int i = 0; i < phases.size(); ++i) {
            n.Tick();
            got << n.Phase();
        }
        QCOMPARE(got, phases);
    }

    void tickLengthResetsPhaseAndRedraws()
    {
        QStringList log;
        TLogView view(&log);
        TPipeNetwork n;
        n.SetView(&view);
        n.SetMapList(Lines("s 0 0|r 10|t"));
        n.Tick();
        log.clear();
        n.SetTickLength(6);
        QCOMPARE(n.Phase(), 12);
        QCOMPARE(log, (QStringList{"flow", "show-clipped"}));
        QVERIFY_THROWS_EXCEPTION(ERangeError, n.SetTickLength(0));
        // The phase runs up to twice the tick length, which must stay a 32-bit number.
        QVERIFY_THROWS_EXCEPTION(ERangeError, n.SetTickLength(1 << 30));
        QCOMPARE(n.TickLength(), 6);
        n.SetTickLength((1 << 30) - 1);
        QCOMPARE(n.Phase(), ((1 << 30) - 1) * 2);
        n.SetMoveStep(std::numeric_limits<int>::max());
        n.Tick();
        QVERIFY(n.Phase() >= 0 && n.Phase() < ((1 << 30) - 1) * 2);
    }

    void margin_data()
    {
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("inner");
        QTest::addColumn<int>("bevelWidth");
        QTest::addColumn<int>("border");
        QTest::addColumn<int>("margin");
        QTest::newRow("none") << int(bvNone) << int(bvNone) << 3 << 0 << 0;
        QTest::newRow("outer") << int(bvRaised) << int(bvNone) << 2 << 1 << 3;
        QTest::newRow("both") << int(bvLowered) << int(bvSpace) << 2 << 4 << 8;
    }
    void margin()
    {
        QFETCH(int, outer);
        QFETCH(int, inner);
        QFETCH(int, bevelWidth);
        QFETCH(int, border);
        QFETCH(int, margin);
        TPipeNetwork n;
        n.SetBevelOuter(TBevelCut(outer));
        n.SetBevelInner(TBevelCut(inner));
        n.SetBevelWidth(bevelWidth);
        n.SetBorderWidth(border);
        QCOMPARE(n.Margin(), margin);
        QVERIFY_THROWS_EXCEPTION(ERangeError, n.SetBevelWidth(0));
        QVERIFY_THROWS_EXCEPTION(ERangeError, n.SetBevelWidth(TPipeNetwork::MaxFrameWidth + 1));
        QVERIFY_THROWS_EXCEPTION(ERangeError, n.SetBorderWidth(std::numeric_limits<int>::max()));
        QVERIFY_THROWS_EXCEPTION(ERangeError, n.SetBorderWidth(-1));
        QCOMPARE(n.Margin(), margin);
    }
};

VENTILON_TEST(TestPipeNetwork)
#include "tst_pipenetwork.moc"
