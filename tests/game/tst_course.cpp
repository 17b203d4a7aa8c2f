// The built-in course: every level reads, is solvable in a few clicks and needs the gate it
// introduces; and indexes a teacher might get wrong are refused with their reason.
#include "game/levelgen.h"
#include "game/solver.h"
#include "scheme/course.h"
#include "scheme/schememodel.h"
#include "testmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using course::TCourse;

class TstCourse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void builtInCourse();
    void everyLevelTeachesItsGate_data();
    void everyLevelTeachesItsGate();
    void faultyIndexes_data();
    void faultyIndexes();
};

void TstCourse::builtInCourse()
{
    TCourse c;
    QString error;
    QVERIFY2(course::LoadCourse(QString::fromLatin1(course::BuiltInFolder), c, error), qPrintable(error));
    QVERIFY(c.Levels.size() >= 16);
    for (const auto& level : c.Levels) {
        QVERIFY2(!level.Title.Ru.isEmpty() && !level.Title.En.isEmpty(), qPrintable(level.File));
        QVERIFY2(!level.Card.Ru.isEmpty() && !level.Card.En.isEmpty(), qPrintable(level.File));
        QVERIFY2(!level.Table.isEmpty(), qPrintable(level.File));
        const qsizetype sentences = level.Card.Ru.count(QLatin1String(". ")) + 1;
        QVERIFY2(sentences >= 2 && sentences <= 4, qPrintable(level.Card.Ru));
    }
}

void TstCourse::everyLevelTeachesItsGate_data()
{
    QTest::addColumn<int>("index");
    TCourse c;
    QString error;
    if (!course::LoadCourse(QString::fromLatin1(course::BuiltInFolder), c, error))
        QFAIL(qPrintable(error));
    for (int i = 0; i < int(c.Levels.size()); ++i)
        QTest::newRow(qPrintable(c.Levels[size_t(i)].File)) << i;
}

// Solvable with a shortest solution of 3 to 14 clicks, during which the gate the level
// introduces changes its output.
void TstCourse::everyLevelTeachesItsGate()
{
    QFETCH(int, index);
    TCourse c;
    QString error;
    QVERIFY(course::LoadCourse(QString::fromLatin1(course::BuiltInFolder), c, error));
    const auto& level = c.Levels[size_t(index)];
    QStringList lines;
    QVERIFY2(course::LevelLines(c, index, lines, error), qPrintable(error));
    TLogSchemeModel look;
    look.SetScheme(lines);
    const QStringList faults = levelgen::LayoutFaults(look);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    const auto result = gamesolver::SolveLevel(lines);
    QCOMPARE(result.outcome, gamesolver::TSolveOutcome::Solved);
    QVERIFY2(result.clicks.size() >= 3 && result.clicks.size() <= 14, qPrintable(result.clicks.join(u' ')));

    gamesolver::TGameSession play(lines);
    const TLogGate* gate = play.Scheme().FindLogElement(level.Gate);
    QVERIFY2(gate, qPrintable(level.Gate));
    const auto outputs = [gate] {
        QString s;
        for (int p = 1; p <= gate->OutputCount(); ++p)
            s += gate->OutValues(p) ? u'1' : u'0';
        return s;
    };
    const QString before = outputs();
    bool changed = false;
    for (const QString& name : result.clicks) {
        QVERIFY(play.Click(name));
        changed = changed || outputs() != before;
    }
    QVERIFY(play.Solved());
    QVERIFY2(changed, qPrintable(level.Gate + QLatin1String(" never changed")));
}

void TstCourse::faultyIndexes_data()
{
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not json") << QByteArray("{levels: [") << QString("ошибка в описании курса");
    QTest::newRow("no levels") << QByteArray("{\"levels\": []}") << QString("нет уровней");
    QTest::newRow("file outside the folder")
        << QByteArray("{\"levels\": [{\"file\": \"../x.ls\"}]}") << QString("нет файла схемы");
    QTest::newRow("formula that does not read")
        << QByteArray("{\"levels\": [{\"file\": \"a.ls\", \"table\": [\"a &\"]}]}") << QString("формула 'a &'");
}

void TstCourse::faultyIndexes()
{
    QFETCH(QByteArray, index);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QFile f(dir.filePath("course.json"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(index);
    f.close();
    TCourse c;
    QString error;
    QVERIFY(!course::LoadCourse(dir.path(), c, error));
    QVERIFY2(error.contains(reason) && error.contains(QLatin1String("course.json")), qPrintable(error));
    QVERIFY(!course::LoadCourse(dir.filePath("missing"), c, error));
}

VENTILON_TEST(TstCourse)
#include "tst_course.moc"
