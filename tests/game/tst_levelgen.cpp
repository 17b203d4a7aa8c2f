// Levels made to order: for seeds over the range of choices, each level is what was asked for,
// plays as a built-in level looks, and needs every gate in it.
#include "game/levelgen.h"
#include "game/solver.h"
#include "scheme/schemecheck.h"
#include "scheme/schemeformula.h"
#include "scheme/schememodel.h"
#include "testmain.h"

#include <QTest>

using levelgen::TGenOptions;

class TstLevelGen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void levelsToOrder_data();
    void levelsToOrder();
    void sameSeedSameLevel();
    void refusedChoices_data();
    void refusedChoices();
};

void TstLevelGen::levelsToOrder_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("switches");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<int>("minMoves");
    QTest::addColumn<int>("maxMoves");
    const QStringList kindSets{"not,and,or",  "not",         "and,or,eq", "xor,not", "imp,eq",
                               "hsum,or,not", "sum,and,not", "trig,not",  "all"};
    quint32 seed = 1;
    for (int switches = 3; switches <= 8; ++switches)
        for (const QString& kinds : kindSets) {
            // Eight switches leave no room for the rows of a trigger, a half adder or XOR gates.
            if (switches == 8 && (kinds == "xor,not" || kinds == "hsum,or,not" || kinds == "trig,not"))
                continue;
            // Short and long ways down; a ladder of inverters takes one click a switch.
            const QList<QPair<int, int>> ranges{{2, switches + 2}, {kinds == "not" ? 2 : switches, 14}};
            for (const auto& [lo, hi] : ranges)
                for (int copy = 0; copy < 2; ++copy, ++seed)
                    QTest::addRow("%d switches, %s, %d-%d, seed %u", switches, qPrintable(kinds), lo, hi, seed)
                        << seed << switches << kinds << lo << hi;
        }
}

void TstLevelGen::levelsToOrder()
{
    QFETCH(quint32, seed);
    QFETCH(int, switches);
    QFETCH(QString, kinds);
    QFETCH(int, minMoves);
    QFETCH(int, maxMoves);
    TGenOptions o;
    o.Seed = seed;
    o.Switches = switches;
    QString error;
    QVERIFY(levelgen::ParseKinds(kinds, o.Kinds, error));
    o.MinMoves = minMoves;
    o.MaxMoves = maxMoves;
    const auto r = levelgen::Generate(o);
    QVERIFY2(r.Ok, qPrintable(r.Error));
    QVERIFY(r.Lines.first().startsWith(
        QStringLiteral("; seed %1, shortest solution %2 clicks").arg(seed).arg(r.Solution.size())));

    TLogSchemeModel m;
    m.SetScheme(r.Lines);
    QCOMPARE(schemecheck::SwitchCount(m), switches);
    const auto warnings = schemecheck::Warnings(m);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.isEmpty() ? QString() : warnings.first().Text));
    const QStringList faults = levelgen::LayoutFaults(m);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n') + u'\n' + r.Lines.join(u'\n')));
    for (int g = 0; g < m.LogElementCount(); ++g)
        QVERIFY(o.Kinds.contains(m.LogElement(g)->Kind()));

    // Every switch reaches a mechanism.
    QString formulas;
    for (int t = 0; t < int(m.Terminals().size()); ++t) {
        if (m.Terminals()[size_t(t)].Name.isEmpty())
            continue;
        logformula::TFormula f;
        formulas += f.Text(schemeformula::TerminalFormula(m, t, f), logformula::TNotation::Ascii) + u' ';
    }
    for (int s = 1; s <= switches; ++s)
        QVERIFY2(formulas.contains(QRegularExpression(QStringLiteral("\\bs%1\\b").arg(s))), qPrintable(formulas));

    const auto solved = gamesolver::SolveLevel(r.Lines);
    QCOMPARE(solved.outcome, gamesolver::TSolveOutcome::Solved);
    QCOMPARE(solved.clicks, r.Solution);
    QVERIFY(solved.clicks.size() >= minMoves && solved.clicks.size() <= maxMoves);
}

void TstLevelGen::sameSeedSameLevel()
{
    TGenOptions o;
    o.Seed = 4242;
    o.Switches = 6;
    o.Kinds = {leNot, leAnd, leOr, leXor};
    const auto a = levelgen::Generate(o), b = levelgen::Generate(o);
    QVERIFY(a.Ok);
    QCOMPARE(a.Lines, b.Lines);
    o.Seed = 4243;
    QVERIFY(levelgen::Generate(o).Lines != a.Lines);
}

void TstLevelGen::refusedChoices_data()
{
    QTest::addColumn<int>("switches");
    QTest::addColumn<int>("minMoves");
    QTest::addColumn<int>("maxMoves");
    QTest::newRow("too few switches") << 2 << 3 << 6;
    QTest::newRow("too many switches") << 9 << 3 << 6;
    QTest::newRow("range upside down") << 5 << 8 << 4;
}

void TstLevelGen::refusedChoices()
{
    QFETCH(int, switches);
    QFETCH(int, minMoves);
    QFETCH(int, maxMoves);
    TGenOptions o;
    o.Switches = switches;
    o.MinMoves = minMoves;
    o.MaxMoves = maxMoves;
    const auto r = levelgen::Generate(o);
    QVERIFY(!r.Ok);
    QVERIFY(!r.Error.isEmpty());
    QList<TLogElementKind> kinds;
    QString error;
    QVERIFY(!levelgen::ParseKinds(QStringLiteral("not,nand"), kinds, error));
    QVERIFY(error.contains(QLatin1String("nand")));
    // With no gate that gives current while all is off, the top platform could not start out.
    o = TGenOptions{};
    o.Kinds = {leAnd, leOr};
    QVERIFY(!levelgen::Generate(o).Ok);
}

VENTILON_TEST(TstLevelGen)
#include "tst_levelgen.moc"
