// A hint's reason in the formulas' terms, along a course level's way down.
#include "game/hintreason.h"
#include "scheme/course.h"
#include "testmain.h"

#include <QTest>

class TstHintReason : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void alongTheWayDown_data();
    void alongTheWayDown();
};

void TstHintReason::alongTheWayDown_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    // The AND level: t1 = ¬s1 on top, t2 = s2 ∧ s3, t3 = ¬s4 at the bottom.
    QTest::newRow("nothing moves") << QStringList{} << "s2"
                                   << "s2: ни один механизм не сдвинется";
    QTest::newRow("a platform comes out under the crystal")
        << QStringList{"s2"} << "s3"
        << "s3: t2 = s2 ∧ s3 станет 1 — платформа 2 выдвинется, и кристалл остановится на ней";
    QTest::newRow("the crystal falls a platform")
        << QStringList{"s2", "s3"} << "s1"
        << "s1: t1 = ¬s1 станет 0 — платформа 1 уберётся, и кристалл опустится на платформу 2";
    QTest::newRow("the cushion") << QStringList{"s2", "s3", "s1", "s2"} << "s4"
                                 << "s4: t3 = ¬s4 станет 0 — платформа 3 уберётся, и кристалл опустится на подушку";
    QTest::newRow("no such switch") << QStringList{} << "s9"
                                    << "";
}

void TstHintReason::alongTheWayDown()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    course::TCourse c;
    QString error;
    QVERIFY(course::LoadCourse(QString::fromLatin1(course::BuiltInFolder), c, error));
    QStringList lines;
    QVERIFY(course::LevelLines(c, 1, lines, error));
    QCOMPARE(gamehint::Reason(lines, clicks, name), reason);
}

VENTILON_TEST(TstHintReason)
#include "tst_hintreason.moc"
