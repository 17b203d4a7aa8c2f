#include "gates/loggate.h"
#include "platform/errors.h"
#include "support/gatebench.h"
#include "testmain.h"

#include <QTest>
#include <memory>

namespace {

using testsupport::TBench;

}  // namespace

class TestLogGate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void truthTable_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        const struct {
            TLogElementKind k;
            const char* name;
            QStringList rows;  // "inputs=outputs"
        } tables[] = {
            {leNot, "not", {"0=1", "1=0"}},
            {leAnd, "and", {"00=0", "01=0", "10=0", "11=1"}},
            {leOr, "or", {"00=0", "01=1", "10=1", "11=1"}},
            {leXor, "xor", {"00=0", "01=1", "10=1", "11=0"}},
            {leImp, "imp", {"00=1", "01=1", "10=0", "11=1"}},
            {leEq, "eq", {"00=1", "01=0", "10=0", "11=1"}},
            {leHSum, "hsum", {"00=00", "01=10", "10=10", "11=01"}},
            {leSum, "sum", {"000=00", "001=10", "010=10", "011=01", "100=10", "101=01", "110=01", "111=11"}},
        };
        for (const auto& t : tables)
            for (const QString& row : t.rows) {
                const QStringList io = row.split(u'=');
                QTest::addRow("%s %s", t.name, qPrintable(io[0])) << int(t.k) << io[0] << io[1];
            }
    }
    void truthTable()
    {
        QFETCH(int, kind);
        QFETCH(QString, in);
        QFETCH(QString, out);
        TBench b{TLogElementKind(kind)};
        b.Set(in);
        QCOMPARE(b.Out(), out);
        // The same row reached from the opposite input state.
        QString flipped;
        for (QChar c : in)
            flipped += c == u'1' ? u'0' : u'1';
        b.Set(flipped);
        b.Set(in);
        QCOMPARE(b.Out(), out);
    }

    void triggerRemembers_data()
    {
        QTest::addColumn<QStringList>("steps");  // SR inputs in turn
        QTest::addColumn<QString>("out");        // Q and its inverse after the last step
        QTest::newRow("start") << QStringList{"00"} << "00";
        QTest::newRow("set then release") << QStringList{"10", "00"} << "10";
        QTest::newRow("reset then release") << QStringList{"10", "00", "01", "00"} << "01";
        QTest::newRow("both") << QStringList{"11"} << "11";
        QTest::newRow("both after reset") << QStringList{"01", "11"} << "11";
    }
    void triggerRemembers()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, out);
        TBench b{leTrig};
        for (const QString& s : steps)
            b.Set(s);
        QCOMPARE(b.Out(), out);
        QCOMPARE(b.gate.OutValues(1), out[0] == u'1');
    }

    void kindSetsCaptionAndCounts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("inputs");
        QTest::addColumn<int>("outputs");
        QTest::addColumn<bool>("symbol");
        QTest::newRow("not") << int(leNot) << "НЕ" << 1 << 1 << false;
        QTest::newRow("and") << int(leAnd) << "И" << 2 << 1 << false;
        QTest::newRow("or") << int(leOr) << "ИЛИ" << 2 << 1 << false;
        QTest::newRow("xor") << int(leXor) << "XOR" << 2 << 1 << false;
        QTest::newRow("imp") << int(leImp) << "1->2" << 2 << 1 << false;
        QTest::newRow("eq") << int(leEq) << "<->" << 2 << 1 << false;
        QTest::newRow("hsum") << int(leHSum) << "S" << 2 << 2 << true;
        QTest::newRow("sum") << int(leSum) << "S" << 3 << 2 << true;
        QTest::newRow("trig") << int(leTrig) << "R-S" << 2 << 2 << false;
    }
    void kindSetsCaptionAndCounts()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(int, inputs);
        QFETCH(int, outputs);
        QFETCH(bool, symbol);
        TLogGate g;
        int repaints = 0;
        g.OnInvalidate = [&](TLogGate&) { ++repaints; };
        g.SetCaption("m1");
        g.SetInputCount(5);
        g.SetOutputCount(4);
        g.SetKind(TLogElementKind(kind));
        QCOMPARE(g.Caption(), caption);
        QCOMPARE(g.InputCount(), inputs);
        QCOMPARE(g.OutputCount(), outputs);
        QCOMPARE(g.SymbolFont(), symbol);
        // Back to custom keeps everything.
        g.SetKind(leCustom);
        QCOMPARE(g.Caption(), caption);
        QCOMPARE(g.InputCount(), inputs);
        const int before = repaints;
        g.SetKind(leCustom);
        QCOMPARE(repaints, before);
    }

    // Row k is kind k, its keyword finds it again (in lower case only) and its pins fit a gate;
    // the kind words and member names are those schemes and reports have always used.
    void kindTableRows()
    {
        QStringList words, members;
        for (size_t k = 0; k < LogKinds().size(); ++k) {
            const TLogKind& row = LogKinds()[k];
            QCOMPARE(int(row.Kind), int(k));
            QCOMPARE(FindLogKind(row.Kind), &row);
            QCOMPARE(LogKindOfWord(row.Keyword), &row);
            QVERIFY(!LogKindOfWord(row.Keyword.toUpper()));
            QCOMPARE(LogKindMember(row.Kind), QString::fromLatin1(row.Member));
            QVERIFY(row.Truth);
            QVERIFY(row.Formula);
            QVERIFY(row.Inputs >= 1 && row.Inputs <= TLogGate::MaxPins);
            QVERIFY(row.Outputs >= 1 && row.Outputs <= TLogGate::MaxPins);
            words << row.Keyword;
            members << row.Member;
        }
        QCOMPARE(words.join(u' '), QString("not and or xor imp eq hsum sum trig"));
        QCOMPARE(members.join(u' '), QString("leNot leAnd leOr leXor leImp leEq leHSum leSum leTrig"));
        QVERIFY(!FindLogKind(leCustom));
        QVERIFY(!LogKindOfWord(u"maj"));
        QCOMPARE(LogKindMember(leCustom), QString("leCustom"));
    }

    // Asking a gate what its kind makes of some inputs leaves the gate as it was; a custom gate
    // has no answer.
    void evaluateTouchesNothing()
    {
        TBench b{leTrig};
        b.Set("10");
        const quint32 state = b.gate.State();
        TPinValues in{}, held{}, out{};
        held[1] = false;
        held[2] = true;
        QVERIFY(b.gate.Evaluate(in, held, out));
        QCOMPARE(out[1], false);
        QCOMPARE(out[2], true);
        in[2] = true;
        QVERIFY(b.gate.Evaluate(in, held, out));
        QCOMPARE(out[1], false);
        QCOMPARE(out[2], true);
        QCOMPARE(b.gate.State(), state);
        QCOMPARE(b.Out(), QString("10"));
        TLogGate custom;
        QVERIFY(!custom.Evaluate(in, held, out));
    }

    void pinCountLimits()
    {
        TLogGate g;
        QCOMPARE(g.Kind(), leCustom);
        QCOMPARE(g.InputCount(), 2);
        QCOMPARE(g.OutputCount(), 1);
        QCOMPARE(g.Width(), 40);
        QCOMPARE(g.Height(), 50);
        for (int bad : {0, 11, -1}) {
            g.SetInputCount(bad);
            g.SetOutputCount(bad);
        }
        QCOMPARE(g.InputCount(), 2);
        QCOMPARE(g.OutputCount(), 1);
        g.SetInputCount(10);
        g.SetOutputCount(1);
        QCOMPARE(g.InputCount(), 10);
    }

    void pinPositions_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("pins");
        QTest::newRow("one") << 50 << 1 << QList<int>{25};
        QTest::newRow("two, halves to even") << 50 << 2 << QList<int>{12, 38};
        QTest::newRow("three") << 50 << 3 << QList<int>{8, 25, 42};
        QTest::newRow("60 high") << 60 << 3 << QList<int>{10, 30, 50};
        QTest::newRow("odd half goes up") << 10 << 4 << QList<int>{1, 4, 6, 9};
    }
    void pinPositions()
    {
        QFETCH(int, height);
        QFETCH(int, count);
        QFETCH(QList<int>, pins);
        QList<int> got;
        for (int k = 1; k <= count; ++k)
            got << LogPinPos(height, count, k);
        QCOMPARE(got, pins);
    }

    void customOp_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("out");
        QTest::newRow("10") << "10"
                            << "10";
        QTest::newRow("x is false") << "x1"
                                    << "01";
        QTest::newRow("short answer") << "1"
                                      << "10";
        QTest::newRow("empty") << ""
                               << "00";
    }
    void customOp()
    {
        QFETCH(QString, answer);
        QFETCH(QString, out);
        TPipeNetwork net;
        net.SetMapList(testsupport::kGateBench);
        net.SetInputs(1, true);
        TLogGate g;
        g.SetOutputCount(2);
        QStringList calls;  // the gate asks again, nested, while it writes its outputs
        g.OnCustomOp = [&](TLogGate& s, const QString& o, const QString& i, QString& r) {
            QCOMPARE(&s, &g);
            QVERIFY(r.isEmpty());
            calls << o + "/" + i;
            r = answer;
        };
        g.SetUpdating(true);
        g.SetInPipes(&net);
        g.SetOutPipes(&net);
        g.SetInIndices("01");
        g.SetOutIndices("34");
        g.SetUpdating(false);
        g.Recalculate();
        QVERIFY(!calls.isEmpty());
        QCOMPARE(calls[0], QString("00/01"));
        QCOMPARE(QString("%1%2").arg(net.Inputs(3)).arg(net.Inputs(4)), out);
    }

    void customWithoutHandlerSendsOnce()
    {
        TPipeNetwork net;
        net.SetMapList(testsupport::kGateBench);
        net.SetInputs(3, true);  // the gate's first send clears it
        TLogGate g;
        g.SetUpdating(true);
        g.SetInPipes(&net);
        g.SetOutPipes(&net);
        g.SetInIndices("01");
        g.SetOutIndices("3");
        g.SetUpdating(false);
        int changes = 0;
        g.OnChange = [&](TLogGate& s) {
            QCOMPARE(&s, &g);
            ++changes;
        };
        g.Recalculate();
        QVERIFY(!net.Inputs(3));
        QVERIFY(g.OutputsSent());
        QVERIFY(changes > 0);
        const int sent = changes;
        net.SetInputs(0, true);
        g.Recalculate();
        QCOMPARE(changes, sent);
    }

    void unchangedRecomputeWritesNothing()
    {
        TBench b{leAnd};
        int gateChanges = 0, netChanges = 0;
        b.gate.OnChange = [&](TLogGate&) { ++gateChanges; };
        b.net.OnChange = [&](TPipeNetwork&) { ++netChanges; };
        b.net.SetInputs(0, true);  // and stays 0
        QCOMPARE(gateChanges, 0);
        QCOMPARE(netChanges, 1);
        b.net.SetInputs(1, true);
        // The gate's own nested recompute during its write sends and reports once more.
        QCOMPARE(gateChanges, 2);
        QCOMPARE(netChanges, 3);
        // A new output binding resends even without a change.
        b.gate.SetOutIndices("5");
        QCOMPARE(gateChanges, 4);
        QVERIFY(b.net.Inputs(5));
    }

    void notChainFiresInnerChangeFirst()
    {
        TPipeNetwork net;
        net.SetMapList({"s 0 0 sw", "r 20", "t", "s 60 0", "r 20", "t out"});
        TLogGate g;
        g.SetKind(leNot);
        g.SetInPipes(&net);
        g.SetOutPipes(&net);
        g.SetInIndices("0");
        g.SetOutIndices("1");
        QVERIFY(net.Outputs(1));
        QStringList log;
        net.OnChange = [&](TPipeNetwork& n) { log << QString("%1%2").arg(n.Inputs(0)).arg(n.Inputs(1)); };
        net.SetInputs(0, true);
        QCOMPARE(log, (QStringList{"10", "10"}));
        QVERIFY(!net.Outputs(1));
    }

    void chainOfGatesSettlesDepthFirst()
    {
        // A switch feeding 99 inverters in a row.
        QStringList map{"s 0 0", "t"};
        for (int i = 1; i <= 99; ++i)
            map << QString("s %1 0").arg(i * 10) << "t";
        TPipeNetwork net;
        net.SetMapList(map);
        std::vector<std::unique_ptr<TLogGate>> gates;
        for (int i = 0; i < 99; ++i) {
            auto g = std::make_unique<TLogGate>();
            g->SetKind(leNot);
            g->SetUpdating(true);
            g->SetInPipes(&net);
            g->SetOutPipes(&net);
            g->SetInIndices(QString(QChar(u'0' + i)));
            g->SetOutIndices(QString(QChar(u'0' + i + 1)));
            g->SetUpdating(false);
            gates.push_back(std::move(g));
        }
        net.Rebuild();
        QVERIFY(net.Outputs(99));
        int changes = 0;
        net.OnChange = [&](TPipeNetwork&) { ++changes; };
        net.SetInputs(0, true);
        QVERIFY(!net.Outputs(99));
        QCOMPARE(changes, 100);
    }

    void selfFeedingInverterIsStopped()
    {
        TPipeNetwork net;
        net.SetMapList({"s 0 0 a", "r 10", "t"});
        TLogGate g;
        g.SetKind(leNot);
        g.SetUpdating(true);
        g.SetInPipes(&net);
        g.SetOutPipes(&net);
        g.SetInIndices("0");
        g.SetOutIndices("0");
        g.SetUpdating(false);
        try {
            g.Recalculate();
            QFAIL("no error");
        } catch (const EPipesError& e) {
            QVERIFY(e.Message().startsWith("Логические элементы схемы зациклились"));
        }
        // Values stay readable; the loop fails the same clean way again, and once the gate
        // is taken off the network works on.
        (void)net.Outputs(0);
        (void)g.OutValues(1);
        QVERIFY_THROWS_EXCEPTION(EPipesError, g.Recalculate());
        g.SetInPipes(nullptr);
        net.SetInputs(5, true);
        QVERIFY(net.Inputs(5));
    }

    void indexCharacters()
    {
        TPipeNetwork net;
        QStringList map;
        for (int i = 0; i < 12; ++i)
            map << QString("s 0 %1").arg(i * 10) << "t";
        net.SetMapList(map);
        net.SetInputs(10, true);
        TLogGate g;
        g.SetKind(leAnd);
        g.SetInPipes(&net);
        g.SetOutPipes(&net);
        g.SetOutIndices(";");  // source 11
        g.SetInIndices(":0");
        QVERIFY(g.InValues(1));
        QVERIFY(!g.InValues(2));
        net.SetInputs(0, true);
        QVERIFY(net.Inputs(11));
        try {
            g.SetInIndices("/0");  // index -1
            QFAIL("no error");
        } catch (const EPipesError& e) {
            QCOMPARE(e.Message(), QString("Неизвестный выход #-1"));
        }
    }

    void binding()
    {
        auto a = std::make_unique<TPipeNetwork>();
        TPipeNetwork b;
        TLogGate g;
        g.SetKind(leNot);
        g.SetInIndices("0");
        g.SetOutIndices("1");
        g.SetInPipes(a.get());  // empty map: no compute
        QVERIFY(!g.OutputsSent());
        QVERIFY(a->IsLinked(&g));
        b.SetMapList({"s 0 0", "t", "s 9 9"});
        g.SetInPipes(&b);
        QVERIFY(!a->IsLinked(&g));
        QVERIFY(b.IsLinked(&g));
        QVERIFY(g.OutValues(1));  // computed at once, nowhere to send yet
        g.SetOutPipes(a.get());
        QVERIFY(a->Inputs(1) == false);  // a's map is empty: no compute
        a.reset();
        QCOMPARE(g.OutPipes(), nullptr);
        QCOMPARE(g.InPipes(), &b);
        {
            TLogGate h;
            h.SetInPipes(&b);
        }
        QCOMPARE(b.LinkedGates().size(), size_t(1));
    }
};

VENTILON_TEST(TestLogGate)
#include "tst_loggate.moc"
