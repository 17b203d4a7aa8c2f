// The scheme model as a component: line reports, what stays after errors, settings that retranslate,
// fresh gates per load, and the handlers it passes on.
#include "testmain.h"

#include "platform/errors.h"
#include "platform/language.h"
#include "scheme/schemecheck.h"
#include "scheme/schememodel.h"

#include <QTest>

namespace {

QStringList Lines(const char* text)
{
    return QString::fromUtf8(text).split(u'\n');
}

// What a load made of a scheme, in one line: the error (its line from 1) or ok, each gate (name,
// kind word, caption, box, pin counts, index codes, whether it is left out), each map line with
// its tag, and the joints.
QString Digest(const QStringList& lines)
{
    TLogSchemeModel m;
    schemecheck::ApplyGameSettings(m);
    const schemecheck::TLoadResult r = schemecheck::LoadLikeGame(m, lines);
    QStringList parts{r.Ok ? QStringLiteral("ok") : QStringLiteral("error %1: %2").arg(r.Line + 1).arg(r.Message)};
    const auto codes = [](const QString& s) {
        QStringList c;
        for (QChar ch : s)
            c << QString::number(ch.unicode() - u'0');
        return c.join(u',');
    };
    for (int i = 0; i < m.LogElementCount(); ++i) {
        const TLogGate& g = *m.LogElement(i);
        parts << QStringLiteral("gate [%1] [%2] %3 [%4] %5,%6 %7x%8 %9/%10 in %11 out %12%13")
                     .arg(g.Name(), m.LogElementKindWord(i), schemecheck::KindName(g.Kind()), g.Caption())
                     .arg(g.Left())
                     .arg(g.Top())
                     .arg(g.Width())
                     .arg(g.Height())
                     .arg(g.InputCount())
                     .arg(g.OutputCount())
                     .arg(codes(g.InIndices()), codes(g.OutIndices()),
                          g.Updating() ? QStringLiteral(" updating") : QString());
    }
    QStringList map;
    for (int i = 0; i < m.MapList().size(); ++i)
        map << QStringLiteral("%1:%2").arg(m.MapTag(i)).arg(m.MapList()[i]);
    parts << QStringLiteral("map ") + map.join(u'|');
    for (const TPipeJoint& j : m.Joints())
        parts << QStringLiteral("joint [%1]").arg(j.Name);
    QString d = parts.join(QStringLiteral("; "));
    for (QChar& ch : d)
        if (ch.unicode() < u' ')
            ch = QChar(u'^');  // control characters, so the expected texts stay readable
    return d;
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

    // Odd gate, route and joint lines (letter case, tabs, runs of blanks, control characters,
    // Cyrillic and letters that lower-case to two, missing or extra words, each error) read
    // exactly as they always have.
    void oddLinesRead_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("digest");
        const auto row = [](const char* name, const char* scheme, const char* digest) {
            QTest::newRow(name) << QString::fromUtf8(scheme) << QString::fromUtf8(digest);
        };
        row("plain", "s 0 45 a\nr 30\n@ n not\nr 30\nt out",
            "ok; "
            "gate [n] [not] leNot [НЕ] 29,20 40x50 1/1 in 0 out 1; "
            "map 0:s 0 45 a|1:r 30|2:t|3:s 70 45|3:r 30|4:t out");
        row("upper case", "s 0 45 a\nr 30\n@ NoT1 NOT\nr 30\nt out\ns 0 80 b\n# not1 1",
            "ok; "
            "gate [not1] [not] leNot [НЕ] 29,20 40x50 1/1 in 2 out 1; "
            "map 0:s 0 45 a|1:r 30|2:t|3:s 70 45|3:r 30|4:t out|5:s 0 80 b|6:u 35|6:r 29|6:t");
        row("runs of blanks", "s 0 45 a\nr 30\n@   g1    and   2   60   70  \nr 30\nt out\ns 0 20 b\n#  G1   1 ",
            "ok; "
            "gate [g1] [and] leAnd [И] 29,-7 60x70 2/1 in 2,0 out 1; "
            "map 0:s 0 45 a|1:r 30|2:t|3:s 70 28|3:r 30|4:t out|5:s 0 20 b|6:u 9|6:r 29|6:t");
        row("tabs inside", "s 0 45 a\nr 30\n@\tg1\tand\nr 30\nt out",
            "ok; "
            "gate [g1^and] [] leCustom [g1^and] 29,33 40x50 2/1 in 0,0 out 1; "
            "map 0:s 0 45 a|1:r 30|2:t|3:s 70 58|3:r 30|4:t out");
        row("tab before a blank", "s 0 45 a\nr 30\n@ g1\t and 1\nr 30\nt out\ns 0 5 b\n# g1\t 2",
            "ok; "
            "gate [g1^] [and] leAnd [И] 29,33 40x50 2/1 in 0,2 out 1; "
            "map 0:s 0 45 a|1:r 30|2:t|3:s 70 58|3:r 30|4:t out|5:s 0 5 b|6:d 66|6:r 29|6:t");
        row("control characters", "s 0 45 a\nr 30\n\003@ g1 not\001\002\nr 30\nt out\ns 0 90 b\n#\001g1\0012\n",
            "error 7: Не найден элемент с именем 'g1^2'; "
            "gate [g1] [not] leNot [НЕ] 29,20 40x50 1/1 in 0 out 1; "
            "map 0:s 0 45 a|1:r 30|2:t|3:s 70 45|3:r 30|4:t out|5:s 0 90 b|6:#^g1^2|7:");
        row("cyrillic", "s 0 45 a\nr 30\n@ Вентиль НЕ\nr 30\nt out\ns 0 90 b\n# ВЕНТИЛЬ 2",
            "ok; "
            "gate [вентиль] [не] leCustom [вентиль] 29,33 40x50 2/1 in 0,2 out 1; "
            "map 0:s 0 45 a|1:r 30|2:t|3:s 70 58|3:r 30|4:t out|5:s 0 90 b|6:u 19|6:r 29|6:t");
        row("letters that lower to two",
            "s 0 45 a\nr 30\n@ İx not\nr 30\nt out\ns 0 90 b\nr 10\n@ 𐐀Ǆ and\nr 5\nt\ns 0 120 c\n# 𐐨ǆ 2",
            "ok; "
            "gate [i̇x] [not] leNot [НЕ] 29,20 40x50 1/1 in 0 out 1; "
            "gate [𐐨ǆ] [and] leAnd [И] 9,78 40x50 2/1 in 2,4 out 3; "
            "map 0:s 0 45 a|1:r 30|2:t|3:s 70 45|3:r 30|4:t out|5:s 0 90 b|6:r 10|7:t|8:s 50 103|8:r 5|9:t|"
            "10:s 0 120 c|11:u 4|11:r 9|11:t");
        row("custom counts", "s 0 45 a\nr 30\n@ c maj 1 0 0 3 2\nr 30\nt out\n$ c 2\nr 10\nt o2\ns 0 140 b\n# C 3",
            "ok; "
            "gate [c] [maj] leCustom [c] 29,37 40x50 3/2 in 0,0,3 out 1,2; "
            "map 0:s 0 45 a|1:r 30|2:t|3:s 70 49|3:r 30|4:t out|5:s 69 75|6:r 10|7:t o2|8:s 0 140 b|9:u 61|9:r 29|9:t");
        row("custom counts out of range", "s 0 45 a\nr 30\n@ c maj 1 0 0 11 0\nr 30\nt out",
            "ok; "
            "gate [c] [maj] leCustom [c] 29,33 40x50 2/1 in 0,0 out 1; "
            "map 0:s 0 45 a|1:r 30|2:t|3:s 70 58|3:r 30|4:t out");
        row("words that are not numbers",
            "s 0 45 a\nr 30\n@ g1 and 1 x y\nr 30\nt out\ns 0 90 b\nr 5\n@ g2 and +2 -5 0\nr 5\nt\n"
            "s 0 150 c\nr 5\n@ g3 and 1 99999999999 2147483648\nr 5\nt",
            "ok; "
            "gate [g1] [and] leAnd [И] 29,33 40x50 2/1 in 0,0 out 1; "
            "gate [g2] [and] leAnd [И] 4,52 40x50 2/1 in 0,2 out 3; "
            "gate [g3] [and] leAnd [И] 4,138 40x50 2/1 in 4,0 out 5; "
            "map 0:s 0 45 a|1:r 30|2:t|3:s 70 58|3:r 30|4:t out|5:s 0 90 b|6:r 5|7:t|8:s 45 77|8:r 5|9:t|"
            "10:s 0 150 c|11:r 5|12:t|13:s 45 163|13:r 5|14:t");
        row("extra words", "s 0 45 a\nr 30\n@ g1 not 1 40 50 2 1 extra words here ; and more\nr 30\nt out",
            "ok; "
            "gate [g1] [not] leNot [НЕ] 29,20 40x50 1/1 in 0 out 1; "
            "map 0:s 0 45 a|1:r 30|2:t|3:s 70 45|3:r 30|4:t out");
        row("kind word case",
            "s 0 45 a\nr 30\n@ g1 XoR\nr 30\nt out\ns 0 90 b\nr 5\n@ g2 HSum\nr 5\nt\n$ G2 2\nr 5\nt c",
            "ok; "
            "gate [g1] [xor] leXor [XOR] 29,33 40x50 2/1 in 0,0 out 1; "
            "gate [g2] [hsum] leHSum [S] 4,78 40x50 2/2 in 2,0 out 3,4; "
            "map 0:s 0 45 a|1:r 30|2:t|3:s 70 58|3:r 30|4:t out|5:s 0 90 b|6:r 5|7:t|8:s 45 90|8:r 5|9:t|"
            "10:s 44 116|11:r 5|12:t c");
        row("no blank after the letter", "s 0 45 a\nr 30\n@g1 and\nr 30\nt out\ns 0 10 b\n#G1 2\n$g1\nr 5\nt x",
            "ok; "
            "gate [g1] [and] leAnd [И] 29,33 40x50 2/1 in 0,2 out 3; "
            "map 0:s 0 45 a|1:r 30|2:t|3:s 70 58|3:r 30|4:t out|5:s 0 10 b|6:d 61|6:r 29|6:t|7:s 69 58|8:r 5|9:t x");
        row("gate at the start", "@ g not\nr 5\nt",
            "ok; "
            "gate [g] [not] leNot [НЕ] -2,-26 40x50 1/1 in 0 out 0; "
            "map 0:t|1:s 39 -1|1:r 5|2:t");
        row("joints", "s 0 10 a\nr 5\nj J1\nr 5\nt\ng  j1 \nd 5\nt\nj\nr 5\nt\ng\nr 3\nt\ng\tJ1\nr 1\nt",
            "ok; "
            "map 0:s 0 10 a|1:r 5|2:j J1|3:r 5|4:t|5:g  j1 |6:d 5|7:t|8:j|9:r 5|10:t|11:g|12:r 3|13:t|14:g^J1|"
            "15:r 1|16:t; "
            "joint [J1]; "
            "joint []");
        row("upper case letters are not commands", "s 0 10 a\nr 5\nJ x\nR 5\nt\nG x\nr 2\nt",
            "ok; "
            "map 0:s 0 10 a|1:r 5|2:J x|3:R 5|4:t|5:G x|6:s 5 10|6:r 2|7:t");
        row("no gate name", "s 0 45 a\nr 30\n@\nr 30\nt out",
            "error 3: Не задано имя логического элемента; "
            "map 0:s 0 45 a|1:r 30|2:@|3:r 30|4:t out");
        row("only blanks after the letter", "s 0 45 a\nr 30\n@ \t \nr 30\nt out",
            "error 3: Не задано имя логического элемента; "
            "map 0:s 0 45 a|1:r 30|2:@ ^ |3:r 30|4:t out");
        row("duplicate name", "s 0 45 a\nr 30\n@ g not\nr 30\n@ G and\nt out",
            "error 5: Логический элемент с именем 'g' уже есть; "
            "gate [g] [not] leNot [НЕ] 29,20 40x50 1/1 in 0 out 1; "
            "map 0:s 0 45 a|1:r 30|2:t|3:s 70 45|3:r 30|4:@ G and|5:t out");
        row("no such input", "s 0 45 a\nr 30\n@ g not 2\nr 30\nt out",
            "error 3: Не найден вход номер 2; "
            "map 0:s 0 45 a|1:r 30|2:@ g not 2|3:r 30|4:t out");
        row("route to an unknown gate", "s 0 45 a\nr 30\n@ g not\nr 30\nt out\ns 0 90 b\n# nope 1",
            "error 7: Не найден элемент с именем 'nope'; "
            "gate [g] [not] leNot [НЕ] 29,20 40x50 1/1 in 0 out 1; "
            "map 0:s 0 45 a|1:r 30|2:t|3:s 70 45|3:r 30|4:t out|5:s 0 90 b|6:# nope 1");
        row("route to a missing pin", "s 0 45 a\nr 30\n@ g and\nr 30\nt out\ns 0 90 b\n# g 3",
            "error 7: Не найден вход номер 3; "
            "gate [g] [and] leAnd [И] 29,33 40x50 2/1 in 0,0 out 1 updating; "
            "map 0:s 0 45 a|1:r 30|2:t|3:s 70 58|3:r 30|4:t out|5:s 0 90 b|6:# g 3");
        row("continue from a missing pin", "s 0 45 a\nr 30\n@ g not\nr 30\nt out\n$ g 2",
            "error 6: Не найден выход номер 2; "
            "gate [g] [not] leNot [НЕ] 29,20 40x50 1/1 in 0 out 1 updating; "
            "map 0:s 0 45 a|1:r 30|2:t|3:s 70 45|3:r 30|4:t out|5:$ g 2");
        row("continue from an unknown gate", "s 0 45 a\nr 30\n@ g not\nr 30\nt out\n$ Nope",
            "error 6: Не найден элемент с именем 'nope'; "
            "gate [g] [not] leNot [НЕ] 29,20 40x50 1/1 in 0 out 1; "
            "map 0:s 0 45 a|1:r 30|2:t|3:s 70 45|3:r 30|4:t out|5:$ Nope");
        row("go to mid chain", "s 0 10 a\nj x\nr 5\ng x",
            "error 4: Переход в неожиданном месте!; "
            "map 0:s 0 10 a|1:j x|2:r 5|3:g x");
        row("go to an unknown joint", "s 0 10 a\nr 5\nt\ng Nope",
            "error 4: Неизвестный узел 'nope'; "
            "map 0:s 0 10 a|1:r 5|2:t|3:g Nope");
        row("coordinates overflow", "s 2147483600 10 a\n@ g not",
            "error 1: Координата трубы вне допустимых пределов; "
            "gate [g] [not] leNot [НЕ] 2147483599,-15 40x50 1/1 in 0 out 0; "
            "map 0:s 2147483600 10 a|1:t");
    }
    void oddLinesRead()
    {
        QFETCH(QString, scheme);
        QFETCH(QString, digest);
        const QString got = Digest(scheme.split(u'\n'));
        QCOMPARE(got, digest);
    }

    // Gates of a scheme longer than one block of the gates' storage, then of a short one, then
    // of the long one again: each is found by name in its place, and past the last there is none.
    void gatesAcrossLoads()
    {
        const auto scheme = [](int gates) {
            QStringList s{QStringLiteral("s 0 10 a")};
            for (int i = 0; i < gates; ++i)
                s << QStringLiteral("@ G%1 %2").arg(i).arg(i % 2 ? QStringLiteral("and") : QStringLiteral("cell"));
            return s;
        };
        TLogSchemeModel m;
        for (const int gates : {300, 3, 300}) {
            schemecheck::LoadLikeGame(m, scheme(gates));  // more terminals than a scheme may have
            QCOMPARE(m.LogElementCount(), gates);
            for (int i = 0; i < gates; ++i) {
                TLogGate* g = m.LogElement(i);
                QCOMPARE(m.FindLogElement(QStringLiteral("g%1").arg(i)), g);
                QCOMPARE(g->Name(), QStringLiteral("g%1").arg(i));
                QCOMPARE(g->Kind(), i % 2 ? leAnd : leCustom);
                QCOMPARE(g->Left(), -1 + 40 * i);
                QVERIFY(m.IsLinked(g));
            }
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, m.LogElement(gates));
            QVERIFY(!m.FindLogElement(QStringLiteral("g%1").arg(gates)));
        }
    }

    // Gates take their kind's caption in the language in force when the scheme is translated.
    void captionsFollowLanguage()
    {
        TLogSchemeModel m;
        const QStringList scheme = Lines("s 0 45 a\nr 30\n@ n not\nr 30\n@ o or\nr 30\nt out");
        m.SetScheme(scheme);
        QCOMPARE(m.LogElement(1)->Caption(), QStringLiteral("ИЛИ"));
        QVERIFY(platform::SetUpLanguage(platform::TLanguage::English));
        m.SetScheme(scheme);
        const QString english0 = m.LogElement(0)->Caption(), english1 = m.LogElement(1)->Caption();
        platform::SetUpLanguage(platform::TLanguage::Russian);
        QCOMPARE(english0, QStringLiteral("NOT"));
        QCOMPARE(english1, QStringLiteral("OR"));
        m.SetScheme(scheme);
        QCOMPARE(m.LogElement(0)->Caption(), QStringLiteral("НЕ"));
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

    // A gate output with no pipe sends nowhere and an input no route reaches reads no current,
    // though both carry index 0; pins routed to the first terminal or from the first source
    // still read and drive them.
    void unroutedPinsCarryNothing()
    {
        // Source values outlive a scheme: each case loads into a panel of its own.
        schemecheck::TLoadResult r;
        const auto load = [&r](TLogSchemeModel& m, const char* text) {
            schemecheck::ApplyGameSettings(m);
            r = schemecheck::LoadLikeGame(m, Lines(text));
            return r.Ok;
        };
        {
            TLogSchemeModel m;
            QVERIFY(load(m, "s 0 45 s1\nr 300\nt t1\ns 0 110 s2\nr 30\n@ a1 or"));
            const TLogGate& a1 = *m.FindLogElement(QStringLiteral("a1"));
            QCOMPARE(a1.InIndices(), QStringLiteral("10"));
            QCOMPARE(a1.OutIndices(), QStringLiteral("0"));
            QVERIFY(a1.InputRouted(1) && !a1.InputRouted(2) && !a1.OutputRouted(1));
            QVERIFY(schemecheck::Click(m, QStringLiteral("s2"), r) && r.Ok);
            QVERIFY(a1.OutValues(1));
            QVERIFY(!m.Inputs(0));
            QVERIFY(!m.Outputs(m.TerminalIndex(QStringLiteral("t1"))));
            QVERIFY(schemecheck::Click(m, QStringLiteral("s2"), r) && r.Ok);
            QVERIFY(schemecheck::Click(m, QStringLiteral("s1"), r) && r.Ok);
            QVERIFY(m.Outputs(m.TerminalIndex(QStringLiteral("t1"))));
            QVERIFY(!a1.InValues(2));
            QVERIFY(!a1.OutValues(1));
        }
        {
            // Half the README's example: a NOT gate whose output is not continued yet is no loop.
            TLogSchemeModel m;
            QVERIFY2(load(m, "s 0 45 s1\nr 30\n@ n1 not"), qPrintable(r.Message));
            QVERIFY(m.LogElement(0)->OutValues(1));
            QVERIFY(schemecheck::Click(m, QStringLiteral("s1"), r) && r.Ok);
            QVERIFY(m.Inputs(0));
            QVERIFY(!m.LogElement(0)->OutValues(1));
        }
        {
            // Routed to terminal 0.
            TLogSchemeModel m;
            QVERIFY(load(m, kNotChain));
            QCOMPARE(m.LogElement(0)->InIndices(), QStringLiteral("0"));
            QVERIFY(m.Outputs(m.TerminalIndex(QStringLiteral("out"))));
            QVERIFY(schemecheck::Click(m, QStringLiteral("a"), r) && r.Ok);
            QVERIFY(!m.Outputs(m.TerminalIndex(QStringLiteral("out"))));
        }
        {
            // Routed from source 0.
            TLogSchemeModel m;
            QVERIFY(load(m, "@ g not\nr 5\nt x"));
            QCOMPARE(m.LogElement(0)->OutIndices(), QStringLiteral("0"));
            QVERIFY(m.LogElement(0)->OutputRouted(1));
            QVERIFY(m.Inputs(0));
            QVERIFY(m.Outputs(m.TerminalIndex(QStringLiteral("x"))));
        }
    }
};

VENTILON_TEST(TestSchemeModel)
#include "tst_schememodel.moc"
