// The scheme model as a component: line reports, what stays after errors, settings that retranslate,
// fresh gates per load, and the handlers it passes on.
#include "testmain.h"

#include "platform/errors.h"
#include "scheme/schememodel.h"

#include <QTest>

namespace {

QStringList Lines(const char* text)
{
    return QString::fromUtf8(text).split(u'\n');
}

const char* const kNotChain = "s 0 45 a\nr 30\n@ n not\nr 30\nt out";
const char* const kTrigger = "s 0 45 S\nr 30\n@ tr trig\nr 30\nt q\ns 0 71 R\n# tr 2";

}  // namespace

class TestSchemeModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Translation reports scheme line numbers (blank lines counted, inserted lines under the line
    // before); the one build reports the tags of the map lines, an inserted line carrying the
    // line that made it.
    void lineReports()
    {
        TLogSchemeModel m;
        QList<int> seen;
        m.OnProcessLine = [&](TPipeNetwork& sender, int line) {
            QCOMPARE(&sender, &m);
            seen << line;
        };
        m.SetScheme(Lines("s 0 45 a\n\nr 30\n@ n not\nr 10\nt"));
        const QList<int> build{0, 2, 3, 4, 4, 5};
        QCOMPARE(seen, QList<int>({0, 1, 2, 3, 3, 4, 3, 4, 5}) + build);
        QCOMPARE(m.MapList(), QStringList({"s 0 45 a", "r 30", "t", "s 70 45", "r 10", "t"}));

        // A map written directly has no tags: its own line numbers are reported.
        seen.clear();
        m.SetMapList({"s 0 0", "r 5", "t"});
        QCOMPARE(seen, QList<int>({0, 1, 2}));
    }

    // A translation error keeps the gates placed so far, the partial map and the network of the
    // last good build; nothing is redrawn and OnChange stays silent.
    void translationErrorKeepsLastNetwork()
    {
        TLogSchemeModel m;
        m.SetScheme(Lines("s 0 10 first\nr 5\nt end"));
        int changes = 0, last = -1;
        m.OnChange = [&](TPipeNetwork&) { ++changes; };
        m.OnProcessLine = [&](TPipeNetwork&, int line) { last = line; };
        QVERIFY_THROWS_EXCEPTION(ELogSchemeError, m.SetScheme(Lines("s 0 45 a\nr 30\n@ n1 not\n# n2 1\nr 5")));
        QCOMPARE(last, 3);
        QCOMPARE(changes, 0);
        QCOMPARE(m.LogElementCount(), 1);
        QCOMPARE(m.LogElement(0)->Name(), QStringLiteral("n1"));
        QCOMPARE(m.MapList(), QStringList({"s 0 45 a", "r 30", "t", "# n2 1", "r 5"}));
        QCOMPARE(m.MapTags(), std::vector<int>({0, 1, 2, 3, 4}));
        QCOMPARE(int(m.Sources().size()), 1);
        QCOMPARE(m.Sources()[0].Name, QStringLiteral("first"));
    }

    // A build error leaves what that build made before the failing line; its line is the tag.
    void buildErrorKeepsPartialNetwork()
    {
        TLogSchemeModel m;
        int last = -1;
        m.OnProcessLine = [&](TPipeNetwork&, int line) { last = line; };
        QVERIFY_THROWS_EXCEPTION(EPipesError, m.SetScheme(Lines("s 0 45 a\nr 30\n@ n not\nr 10\nt A\ns 0 90 A")));
        QCOMPARE(last, 5);
        QCOMPARE(int(m.Sources().size()), 2);
        QCOMPARE(int(m.Terminals().size()), 2);
        QCOMPARE(m.LogElementCount(), 1);
    }

    // A gate whose route or continuation named a wrong pin stays out of the computation.
    void wrongPinLeavesGateUpdating_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("input") << QStringLiteral("# a 3") << QStringLiteral("Не найден вход номер 3");
        QTest::newRow("output") << QStringLiteral("$ a 0") << QStringLiteral("Не найден выход номер 0");
    }
    void wrongPinLeavesGateUpdating()
    {
        QFETCH(QString, line);
        QFETCH(QString, message);
        TLogSchemeModel m;
        try {
            m.SetScheme({"s 0 45 x", "r 30", "@ a and", "@ b or", line});
            QFAIL("accepted");
        } catch (const ELogSchemeError& e) {
            QCOMPARE(e.Message(), message);
        }
        QVERIFY(m.FindLogElement(QStringLiteral("A"))->Updating());
        QVERIFY(!m.FindLogElement(QStringLiteral("b"))->Updating());
    }

    void gateSizeClamped_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("stored");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("-7") << -7 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("400") << 400 << 400;
        QTest::newRow("500") << 500 << 400;
    }
    void gateSizeClamped()
    {
        QFETCH(int, value);
        QFETCH(int, stored);
        TLogSchemeModel m;
        m.SetLogElWidth(value);
        m.SetLogElHeight(value);
        QCOMPARE(m.LogElWidth(), stored);
        QCOMPARE(m.LogElHeight(), stored);
    }

    // Gate size and frame settings move the gates at once; writing the current value does nothing.
    void settingsRetranslate_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("value");
        QTest::addColumn<QRect>("gate");
        QTest::addColumn<QString>("chain");  // the source line that continues from the gate
        QTest::newRow("height 60") << 0 << 60 << QRect(29, 15, 40, 60) << QStringLiteral("s 70 45");
        QTest::newRow("width 50") << 1 << 50 << QRect(29, 20, 50, 50) << QStringLiteral("s 80 45");
        QTest::newRow("border 3") << 2 << 3 << QRect(32, 23, 40, 50) << QStringLiteral("s 70 45");
        QTest::newRow("bevel") << 3 << 2 << QRect(31, 22, 40, 50) << QStringLiteral("s 70 45");
    }
    void settingsRetranslate()
    {
        QFETCH(int, setting);
        QFETCH(int, value);
        QFETCH(QRect, gate);
        QFETCH(QString, chain);
        TLogSchemeModel m;
        m.SetScheme(Lines(kNotChain));
        const TLogGate* before = m.LogElement(0);
        QCOMPARE(QRect(before->Left(), before->Top(), before->Width(), before->Height()), QRect(29, 20, 40, 50));
        int reports = 0;
        m.OnProcessLine = [&](TPipeNetwork&, int) { ++reports; };
        auto apply = [&] {
            switch (setting) {
            case 0: m.SetLogElHeight(value); break;
            case 1: m.SetLogElWidth(value); break;
            case 2: m.SetBorderWidth(value); break;
            default: m.SetBevelWidth(value), m.SetBevelOuter(bvRaised); break;
            }
        };
        apply();
        QVERIFY(reports > 0);
        const TLogGate* g = m.LogElement(0);
        QCOMPARE(QRect(g->Left(), g->Top(), g->Width(), g->Height()), gate);
        QCOMPARE(m.MapList()[3], chain);
        reports = 0;
        apply();
        QCOMPARE(reports, 0);
    }

    void frameLimits()
    {
        TLogSchemeModel m;
        QVERIFY_THROWS_EXCEPTION(ERangeError, m.SetBevelWidth(0));
        QVERIFY_THROWS_EXCEPTION(ERangeError, m.SetBorderWidth(-1));
    }

    // Loading the same text again makes new gates: a set trigger starts from (0, 0) again, with the
    // same names, places and bindings.
    void reloadMakesFreshGates()
    {
        TLogSchemeModel m;
        m.SetScheme(Lines(kTrigger));
        m.SetInputs(m.SourceIndex(QStringLiteral("s")), true);
        m.SetInputs(m.SourceIndex(QStringLiteral("s")), false);
        TLogGate* tr = m.FindLogElement(QStringLiteral("tr"));
        QVERIFY(tr->OutValues(1));
        const QString in = tr->InIndices(), out = tr->OutIndices();
        m.SetScheme(Lines(kTrigger));
        tr = m.FindLogElement(QStringLiteral("TR"));
        QCOMPARE(m.LogElementCount(), 1);
        QVERIFY(!tr->OutValues(1) && !tr->OutValues(2));
        QCOMPARE(tr->InIndices(), in);
        QCOMPARE(tr->OutIndices(), out);
        QVERIFY(!m.Outputs(m.TerminalIndex(QStringLiteral("q"))));
    }

    // Only writing the map clears source values; a new scheme keeps them.
    void valuesSurviveNewScheme()
    {
        TLogSchemeModel m;
        m.SetScheme(Lines("s 0 10 a\nr 5\nt"));
        m.SetInputs(0, true);
        m.SetScheme(Lines("s 0 20 b\nr 5\nt x"));
        QVERIFY(m.Inputs(0));
        QVERIFY(m.Outputs(0));
        m.SetMapList(m.MapList());
        QVERIFY(!m.Inputs(0));
    }

    // The custom truth function reaches the gates already there and those created later.
    void customOpHandedToGates()
    {
        TLogSchemeModel m;
        m.SetScheme(Lines("s 0 45 a\nr 30\n@ c maj 1 0 0 1 1\nr 30\nt out"));
        const int a = m.SourceIndex(QStringLiteral("a")), out = m.TerminalIndex(QStringLiteral("out"));
        m.SetInputs(a, true);
        QVERIFY(!m.Outputs(out));
        int calls = 0;
        m.SetOnCustomOp([&](TLogGate& g, const QString&, const QString& in, QString& result) {
            QCOMPARE(g.Name(), QStringLiteral("c"));
            ++calls;
            result = in;
        });
        m.SetInputs(a, false);
        m.SetInputs(a, true);
        QVERIFY(m.Outputs(out));
        calls = 0;
        m.SetScheme(m.Scheme());
        QVERIFY(calls > 0);
        QVERIFY(m.Outputs(out));
    }
};

VENTILON_TEST(TestSchemeModel)
#include "tst_schememodel.moc"
