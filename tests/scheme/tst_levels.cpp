// The ten built-in levels: their stored bytes, and that each loads with every gate wired at its pins.
#include "testmain.h"

#include "platform/errors.h"
#include "scheme/levels.h"
#include "scheme/schemecheck.h"

#include <QTest>

class TestLevels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bytes_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("finalBreak");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("last");
        QTest::newRow("1") << 1 << 28 << true << QByteArray("s 0 45 s1") << QByteArray("# o1 2");
        QTest::newRow("2") << 2 << 35 << true << QByteArray("s 0 45 S1") << QByteArray("# o2 2");
        QTest::newRow("3") << 3 << 45 << false << QByteArray("s 0 45 s1") << QByteArray("# o1 2");
        QTest::newRow("4") << 4 << 72 << false << QByteArray("s 0 55 s1") << QByteArray("t t6");
        QTest::newRow("5") << 5 << 69 << false << QByteArray("s 0 70 s1") << QByteArray("# o4 2");
        QTest::newRow("6") << 6 << 65 << true << QByteArray("s 0 40 s1") << QByteArray("# o9 1");
        QTest::newRow("7") << 7 << 72 << true << QByteArray("s 0 75 s1") << QByteArray("# o2 2");
        QTest::newRow("8") << 8 << 60 << true << QByteArray("s 0 40 s1") << QByteArray("t t4");
        QTest::newRow("9") << 9 << 89 << true << QByteArray("s 0 40 s0") << QByteArray("# o5 1");
        QTest::newRow("10") << 10 << 71 << true << QByteArray("s 0 50 s1") << QByteArray("# o5 2");
    }

    // CR LF between lines, no bare CR or LF, and no line end after the last line of levels 3 to 5.
    void bytes()
    {
        QFETCH(int, level);
        QFETCH(int, lines);
        QFETCH(bool, finalBreak);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, last);
        QByteArray b = levels::LevelBytes(levels::LevelResourceName(level));
        QVERIFY(!b.isEmpty());
        QCOMPARE(b.endsWith("\r\n"), finalBreak);
        if (finalBreak)
            b.chop(2);
        const QList<QByteArray> parts = b.split('\n');
        QCOMPARE(int(parts.size()), lines);
        for (int i = 0; i < lines; ++i) {
            QByteArray line = parts[i];
            if (i + 1 < lines) {
                QVERIFY2(line.endsWith('\r'), qPrintable(QStringLiteral("line %1").arg(i)));
                line.chop(1);
            }
            QVERIFY(!line.contains('\r'));
            QVERIFY2(!line.isEmpty() && line.trimmed() == line, line.constData());
        }
        QCOMPARE(parts.first().chopped(1), first);
        QCOMPARE(parts.last(), last);
        QCOMPARE(levels::LevelLines(level).size(), lines);
    }

    void names()
    {
        QCOMPARE(levels::LevelBytes(QStringLiteral("rlevel7")), levels::LevelBytes(QStringLiteral("RLEVEL7")));
        QVERIFY(levels::LevelBytes(QStringLiteral("RLEVEL11")).isNull());
        QVERIFY(levels::LevelBytes(QString()).isNull());
        QVERIFY_THROWS_EXCEPTION(EVentilonError, levels::LevelLines(0));
    }

    void loads_data()
    {
        QTest::addColumn<int>("level");
        for (int n = 1; n <= levels::LevelCount; ++n)
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }

    // Every gate input is routed and reads a terminal that lies on its pin, every output is
    // routed and drives a source that starts at its pin, and the gates fit the game's 341 x 383
    // panel (pipes may run on under its right edge).
    void loads()
    {
        QFETCH(int, level);
        const QStringList text = levels::LevelLines(level);
        TLogSchemeModel m;
        schemecheck::ApplyGameSettings(m);
        const schemecheck::TLoadResult r = schemecheck::LoadLikeGame(m, text);
        QVERIFY2(r.Ok, qPrintable(QStringLiteral("line %1: %2").arg(r.Line).arg(r.Message)));

        int gateLines = 0, namedSources = 0, namedTerminals = 0;
        for (const QString& l : text) {
            gateLines += l.startsWith(u'@');
            namedSources += l.startsWith(u's') && l.split(u' ').size() == 4;
            namedTerminals += l.startsWith(u't') && l.size() > 1;
        }
        QCOMPARE(m.LogElementCount(), gateLines);
        int named = 0;
        for (const TPipePoint& p : m.Sources()) {
            named += !p.Name.isEmpty();
            QVERIFY(p.X() >= 0 && p.Y() >= 0 && p.Y() <= 383);
        }
        QCOMPARE(named, namedSources);
        named = 0;
        for (const TPipePoint& p : m.Terminals()) {
            named += !p.Name.isEmpty();
            QVERIFY(p.X() >= 0 && p.Y() >= 0 && p.Y() <= 383);
        }
        QCOMPARE(named, namedTerminals);

        for (int i = 0; i < m.LogElementCount(); ++i) {
            const TLogGate& g = *m.LogElement(i);
            const QString who = g.Name();
            QVERIFY2(g.Left() >= 0 && g.Top() >= 0 && g.Left() + g.Width() <= 341 && g.Top() + g.Height() <= 383,
                     qPrintable(who));
            QCOMPARE(g.InIndices().size(), g.InputCount());
            for (int p = 1; p <= g.InputCount(); ++p) {
                QVERIFY2(g.InputRouted(p), qPrintable(who));
                const int t = g.InIndices()[p - 1].unicode() - u'0';
                QVERIFY2(t >= 0 && t < int(m.Terminals().size()), qPrintable(who));
                // A gate's own input chain ends one pixel inside it, a route at its edge.
                const int x = m.Terminals()[t].X();
                QVERIFY2(x == g.Left() || x == g.Left() + 1, qPrintable(who));
                QCOMPARE(m.Terminals()[t].Y(), g.Top() + LogPinPos(g.Height(), g.InputCount(), p));
            }
            QCOMPARE(g.OutIndices().size(), g.OutputCount());
            for (int q = 1; q <= g.OutputCount(); ++q) {
                QVERIFY2(g.OutputRouted(q), qPrintable(who));
                const int s = g.OutIndices()[q - 1].unicode() - u'0';
                QVERIFY2(s >= 0 && s < int(m.Sources().size()), qPrintable(who));
                const int x = m.Sources()[s].X();
                QVERIFY2(x == g.Left() + g.Width() || x == g.Left() + g.Width() + 1, qPrintable(who));
                QCOMPARE(m.Sources()[s].Y(), g.Top() + LogPinPos(g.Height(), g.OutputCount(), q));
            }
        }
    }
};

VENTILON_TEST(TestLevels)
#include "tst_levels.moc"
