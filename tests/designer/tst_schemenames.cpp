// Gate and joint names read from scheme text: which word of a line is a name, definitions, uses,
// and what completion offers where.
#include "designer/schemenames.h"
#include "testmain.h"

#include <QTest>

using schemenames::TNameKind;

namespace {
const QStringList kText = {"s 0 45 a", "@ And1 and", "j Top", "# and1 2",    "@ a2 or 1",  "$ AND1",
                           "g top",    "@ b1 not",   "#  a2", "j two words", "g two words"};

QString Ref(const QString& line)
{
    const auto r = schemenames::NameOfLine(line, 0);
    if (!r)
        return QStringLiteral("none");
    return QStringLiteral("%1 %2 %3 %4")
        .arg(line.mid(r->Start, r->Length))
        .arg(r->Start)
        .arg(r->Kind == TNameKind::Gate ? "gate" : "joint")
        .arg(r->Definition ? "def" : "use");
}
}  // namespace

class TestSchemeNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nameOfLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("ref");
        QTest::newRow("gate") << "@ n1 not 1"
                              << "n1 2 gate def";
        QTest::newRow("indented") << "  #x1 2"
                                  << "x1 3 gate use";
        QTest::newRow("output") << "$ o55"
                                << "o55 2 gate use";
        QTest::newRow("joint, whole rest") << "j  my joint  "
                                           << "my joint 3 joint def";
        QTest::newRow("go-to") << "g j1"
                               << "j1 2 joint use";
        QTest::newRow("no name") << "@"
                                 << "none";
        QTest::newRow("pipe") << "r 30"
                              << "none";
        QTest::newRow("terminal") << "t t1"
                                  << "none";
        QTest::newRow("empty") << ""
                               << "none";
    }
    void nameOfLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, ref);
        QCOMPARE(Ref(line), ref);
    }

    void definitionsAndUsesIgnoreCase()
    {
        QCOMPARE(schemenames::DefinitionOf(kText, "AND1", TNameKind::Gate), 1);
        QCOMPARE(schemenames::DefinitionOf(kText, "top", TNameKind::Joint), 2);
        QCOMPARE(schemenames::DefinitionOf(kText, "top", TNameKind::Gate), -1);
        QCOMPARE(schemenames::DefinitionOf(kText, "two words", TNameKind::Joint), 9);
        QList<int> uses;
        for (const auto& u : schemenames::UsesOf(kText, "and1", TNameKind::Gate))
            uses << u.Line;
        QCOMPARE(uses, (QList<int>{1, 3, 5}));
        QCOMPARE(int(schemenames::UsesOf(kText, "a2", TNameKind::Gate).size()), 2);
    }

    void candidatesAreTheNamesDefinedAbove()
    {
        QCOMPARE(schemenames::Candidates(kText, 5, TNameKind::Gate, ""), (QStringList{"And1", "a2"}));
        QCOMPARE(schemenames::Candidates(kText, 5, TNameKind::Gate, "AN"), QStringList{"And1"});
        QCOMPARE(schemenames::Candidates(kText, 3, TNameKind::Gate, "a"), QStringList{"And1"});
        QCOMPARE(schemenames::Candidates(kText, 99, TNameKind::Joint, "t"), (QStringList{"Top", "two words"}));
        QCOMPARE(schemenames::Candidates(kText, 0, TNameKind::Gate, ""), QStringList{});
    }

    void completionPlace_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("kind");  // 0 gate, 1 joint, -1 none
        QTest::addColumn<int>("start");
        QTest::newRow("after # and a blank") << "# " << 2 << 0 << 2;
        QTest::newRow("in the gate's name") << "$ an" << 4 << 0 << 2;
        QTest::newRow("in a joint's name") << "g j" << 3 << 1 << 2;
        QTest::newRow("at the pin number") << "# a1 2" << 6 << -1 << 0;
        QTest::newRow("on the command") << "# a1" << 0 << -1 << 0;
        QTest::newRow("not a name command") << "@ a" << 3 << -1 << 0;
        QTest::newRow("pipe") << "r 3" << 3 << -1 << 0;
    }
    void completionPlace()
    {
        QFETCH(QString, line);
        QFETCH(int, column);
        QFETCH(int, kind);
        QFETCH(int, start);
        int at = 0;
        const auto k = schemenames::CompletionPlace(line, column, at);
        QCOMPARE(k ? int(*k) : -1, kind);
        if (k)
            QCOMPARE(at, start);
    }
};

VENTILON_TEST(TestSchemeNames)
#include "tst_schemenames.moc"
