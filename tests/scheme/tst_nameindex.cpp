// The name index: places found by the exact text of names kept elsewhere, through growth, with
// names that differ in one character and names a look-up does not find.
#include "testmain.h"

#include "scheme/nameindex.h"

#include <QTest>

class TestNameIndex : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void findsWhatWasInserted()
    {
        // Grows from nothing; names alike but for one character, an empty name, Cyrillic.
        QStringList names{QString(), QStringLiteral("вентиль")};
        for (int i = 0; i < 3000; ++i)
            names << QStringLiteral("g%1").arg(i);
        TNameIndex index;
        const auto nameAt = [&](int i) -> const QString& { return names[i]; };
        for (int i = 0; i < names.size(); ++i) {
            const TNameIndex::TProbe p = index.Probe(names[i], nameAt);
            QCOMPARE(p.Found, -1);
            index.Insert(p, i);
        }
        QCOMPARE(index.Count(), names.size());
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(index.Find(names[i], nameAt), i);
        for (const char* absent : {"g3000", "G1", "g01", " g1", "вентил", "x"})
            QCOMPARE(index.Find(QString::fromUtf8(absent), nameAt), -1);

        index.Clear();
        QCOMPARE(index.Find(names[5], nameAt), -1);
        index.Reserve(10);
        index.Insert(index.Probe(names[5], nameAt), 5);
        QCOMPARE(index.Find(names[5], nameAt), 5);
        QCOMPARE(index.Count(), 1);
    }
};

VENTILON_TEST(TestNameIndex)
#include "tst_nameindex.moc"
