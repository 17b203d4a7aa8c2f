// Terminal formulas: their text in both notations, reading them back, and their value against
// the network's for every setting of the switches.
#include "scheme/levels.h"
#include "scheme/schemeformula.h"
#include "scheme/schememodel.h"
#include "testmain.h"

#include <QHash>
#include <QTest>

using logformula::TFormula;
using logformula::TNotation;

namespace {

int NamedTerminal(const TLogSchemeModel& m, const QString& name)
{
    for (int t = 0; t < int(m.Terminals().size()); ++t)
        if (m.Terminals()[size_t(t)].Name == name)
            return t;
    return -1;
}

}  // namespace

class TstSchemeFormula : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void text_data();
    void text();
    void readBack_data();
    void readBack();
    void parseErrors_data();
    void parseErrors();
    void levelsAgreeWithTheNetwork_data();
    void levelsAgreeWithTheNetwork();
};

void TstSchemeFormula::text_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("ascii");
    QTest::addColumn<QString>("symbols");
    // Two switches 26 pixels apart meet both inputs of a gate.
    const QString two = QStringLiteral("s 0 45 a\nr 30\n@ g %1\nr 40\nt t\ns 0 71 b\nr 30\n# g 2\n");
    QTest::newRow("and") << two.arg("and") << "a & b"
                         << "a ∧ b";
    QTest::newRow("or") << two.arg("or") << "a | b"
                        << "a ∨ b";
    QTest::newRow("xor") << two.arg("xor") << "a ^ b"
                         << "a ⊕ b";
    QTest::newRow("imp") << two.arg("imp") << "a -> b"
                         << "a → b";
    QTest::newRow("eq") << two.arg("eq") << "a <-> b"
                        << "a ↔ b";
    // The second output goes on to a terminal of its own.
    const QString second = QStringLiteral("$ g 2\nr 40\nt c\n");
    QTest::newRow("half adder, sum") << two.arg("hsum") + second << "a ^ b"
                                     << "a ⊕ b";
    QTest::newRow("half adder, carry")
        << QString(two.arg("hsum") + second).replace("t t\n", "t s\n").replace("t c\n", "t t\n") << "a & b"
        << "a ∧ b";
    QTest::newRow("trigger") << two.arg("trig") + second << "rs(a, b)"
                             << "RS(a, b)";
    QTest::newRow("not of an or") << QStringLiteral("s 0 45 a\nr 30\n@ g or\nr 10\n@ n not\nr 40\nt t\n"
                                                    "s 0 71 b\nr 30\n# g 2\n")
                                  << "!(a | b)"
                                  << "¬(a ∨ b)";
    QTest::newRow("and of a not") << QStringLiteral("s 0 45 a\nr 5\n@ n not\nr 5\n@ g and\nr 40\nt t\n"
                                                    "s 0 71 b\nr 50\n# g 2\n")
                                  << "!a & b"
                                  << "¬a ∧ b";
    QTest::newRow("unnamed source") << QStringLiteral("s 0 45\nr 30\n@ n not\nr 40\nt t\n") << "!0"
                                    << "¬0";
    // A pin no route reaches reads nothing and writes nothing, whatever its index.
    QTest::newRow("input not connected") << QStringLiteral("s 0 45 a\nr 30\n@ g and\nr 40\nt t\n") << "a & 0"
                                         << "a ∧ 0";
    QTest::newRow("output leading nowhere") << QStringLiteral("s 0 45 a\nr 300\nt t\ns 0 110 b\nr 30\n@ g or\n") << "a"
                                            << "a";
}

void TstSchemeFormula::text()
{
    QFETCH(QString, scheme);
    QFETCH(QString, ascii);
    QFETCH(QString, symbols);
    TLogSchemeModel m;
    m.SetScheme(scheme.split(u'\n'));
    TFormula f;
    const int root = schemeformula::TerminalFormula(m, NamedTerminal(m, QStringLiteral("t")), f);
    QCOMPARE(f.Text(root, TNotation::Ascii), ascii);
    QCOMPARE(f.Text(root, TNotation::Symbols), symbols);
}

void TstSchemeFormula::readBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "a & b | c"
                           << "a & b | c";
    QTest::newRow("grouping kept") << "a & (b | c)"
                                   << "a & (b | c)";
    QTest::newRow("needless parentheses") << "((a)) ^ (b & c)"
                                          << "a ^ b & c";
    QTest::newRow("implication to the right") << "a -> b -> c"
                                              << "a -> b -> c";
    QTest::newRow("implication to the left") << "(a -> b) -> c"
                                             << "(a -> b) -> c";
    QTest::newRow("equivalence weakest") << "a -> b <-> !b -> !a"
                                         << "a -> b <-> !b -> !a";
    QTest::newRow("left-grouped or") << "a | (b | c)"
                                     << "a | (b | c)";
    QTest::newRow("negations") << "!!a & !(b ^ 1)"
                               << "!!a & !(b ^ 1)";
    QTest::newRow("trigger") << "rs(s1 & s2, !s3)"
                             << "rs(s1 & s2, !s3)";
}

// Written text reads back to itself, so a reader can check a formula outside the program.
void TstSchemeFormula::readBack()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    TFormula f;
    QString error;
    const int root = logformula::Parse(text, f, &error);
    QVERIFY2(root >= 0, qPrintable(error));
    QCOMPARE(f.Text(root, TNotation::Ascii), written);
    TFormula again;
    QCOMPARE(again.Text(logformula::Parse(written, again), TNotation::Ascii), written);
}

void TstSchemeFormula::parseErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("dangling operator") << "a &";
    QTest::newRow("unclosed") << "(a | b";
    QTest::newRow("stray character") << "a # b";
    QTest::newRow("digit name") << "2a";
    QTest::newRow("trigger without comma") << "rs(a b)";
    QTest::newRow("nested beyond reason") << QString(100000, u'(') + u'a' + QString(100000, u')');
    QTest::newRow("negated beyond reason") << QString(100000, u'!') + u'a';
}

void TstSchemeFormula::parseErrors()
{
    QFETCH(QString, text);
    TFormula f;
    QString error;
    QCOMPARE(logformula::Parse(text, f, &error), -1);
    QVERIFY(!error.isEmpty());
}

void TstSchemeFormula::levelsAgreeWithTheNetwork_data()
{
    QTest::addColumn<int>("level");
    for (int n = 1; n <= levels::LevelCount; ++n)
        QTest::newRow(qPrintable(QStringLiteral("level %1").arg(n))) << n;
}

// Every mechanism's formula has the value of its terminal for every setting of the switches.
void TstSchemeFormula::levelsAgreeWithTheNetwork()
{
    QFETCH(int, level);
    TLogSchemeModel m;
    m.SetScheme(levels::LevelLines(level));
    std::vector<int> switches;
    for (int k = 0; k < int(m.Sources().size()); ++k)
        if (!m.Sources()[size_t(k)].Name.trimmed().isEmpty())
            switches.push_back(k);
    QVERIFY(switches.size() <= 12);
    QList<QPair<int, QString>> formulas;
    for (int t = 0; t < int(m.Terminals().size()); ++t) {
        if (m.Terminals()[size_t(t)].Name.trimmed().isEmpty())
            continue;
        TFormula f;
        const int root = schemeformula::TerminalFormula(m, t, f);
        QVERIFY(root >= 0);
        formulas.append({t, f.Text(root, TNotation::Ascii)});
    }
    QVERIFY(!formulas.isEmpty());
    for (quint32 setting = 0; setting < (1u << switches.size()); ++setting) {
        QHash<QString, bool> values;
        for (size_t i = 0; i < switches.size(); ++i) {
            const bool on = (setting >> i) & 1u;
            m.SetInputs(switches[i], on);
            values.insert(m.Sources()[size_t(switches[i])].Name.trimmed(), on);
        }
        for (const auto& [t, text] : formulas) {
            TFormula f;
            const int root = logformula::Parse(text, f);
            QVERIFY2(root >= 0, qPrintable(text));
            const auto value = f.Evaluate(root, [&](const QString& name) -> std::optional<bool> {
                if (!values.contains(name))
                    return std::nullopt;
                return values.value(name);
            });
            QVERIFY2(value.has_value(), qPrintable(text));
            QCOMPARE(*value, m.Outputs(t));
        }
    }
}

VENTILON_TEST(TstSchemeFormula)
#include "tst_schemeformula.moc"
