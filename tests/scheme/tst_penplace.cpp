// The pen's place after each scheme line, as the translation leaves it: where the next pipe goes
// from, whether a chain is open there, and how far it is from the mechanisms.
#include "testmain.h"

#include "scheme/schemecheck.h"
#include "scheme/schememodel.h"

#include <QTest>

namespace {
// "x,y" with "+" for an open chain, "-" for none, "?" for a line not reached.
QString Pens(const QStringList& lines)
{
    TLogSchemeModel m;
    schemecheck::ApplyGameSettings(m);
    schemecheck::LoadLikeGame(m, lines);
    QStringList out;
    for (const TPenPlace& p : m.PenPlaces())
        out << (p.Known ? QStringLiteral("%1,%2%3").arg(p.X).arg(p.Y).arg(p.ChainOpen ? QStringLiteral("+")
                                                                                      : QStringLiteral("-"))
                        : QStringLiteral("?"));
    return out.join(u' ');
}
}  // namespace

class TestPenPlace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placeAfterEachLine_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("pens");
        // The start of the second built-in level: a gate moves the pen to its output, the chain
        // from it ends at the mechanisms.
        QTest::newRow("gate and joint") << "s 0 45 S1|r 30|@ n1 not|r 100|j j1|r 175|t t1"
                                        << "0,45+ 30,45+ 70,45- 170,45+ 170,45+ 345,45+ 345,45-";
        // A go-to lands on its joint; a route ends on the pin; an output starts a chain there.
        QTest::newRow("route and output")
            << "s 0 45 a|r 30|j j|r 10|@ o1 or|t|g j|d 40|# o1 2|$ o1|r 5|t"
            << "0,45+ 30,45+ 30,45+ 40,45+ 80,58- 80,58- 30,45+ 30,85+ 39,71- 79,58+ 84,58+ 84,58-";
        // Empty lines and comments keep the place; an error leaves its line and those after unknown.
        QTest::newRow("blank, comment, error") << "s 0 10 a|   |; note|r 5|g x|r 1"
                                               << "0,10+ 0,10+ 0,10+ 5,10+ ? ?";
        QTest::newRow("empty scheme") << ""
                                      << "-1,-1-";
    }
    void placeAfterEachLine()
    {
        QFETCH(QString, scheme);
        QFETCH(QString, pens);
        QCOMPARE(Pens(scheme.split(u'|')), pens);
    }

    void distanceToTheMechanisms()
    {
        TPenPlace p;
        p.X = 310;
        QCOMPARE(p.ToMechanisms(), 35);
        p.X = TPenPlace::MechanismX;
        QCOMPARE(p.ToMechanisms(), 0);
        p.X = -2147483647 - 1;  // no overflow at the far left
        QCOMPARE(p.ToMechanisms(), 345 + 2147483648LL);
    }
};

VENTILON_TEST(TestPenPlace)
#include "tst_penplace.moc"
