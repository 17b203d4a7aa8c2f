#include "gates/truthtable.h"
#include "support/gatebench.h"
#include "testmain.h"

#include <QTest>

namespace {

using testsupport::TBench;

// "in=out" per row, rows joined by ";", cells of the outputs joined by ",".
QString Rows(const truthtable::TTruthTable& t)
{
    QStringList rows;
    for (const QStringList& r : t.Rows)
        rows << r.mid(0, t.InputCount).join(QString()) + u'=' + r.mid(t.InputCount).join(u',');
    return rows.join(u';');
}

}  // namespace

class TestTruthTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QString>("headings");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("current");
        const QString two = "вход 1,вход 2,выход 1";
        QTest::newRow("not 1") << int(leNot) << "1"
                               << "вход 1,выход 1"
                               << "0=1;1=0" << 1;
        QTest::newRow("and 10") << int(leAnd) << "10" << two << "00=0;01=0;10=0;11=1" << 2;
        QTest::newRow("or 01") << int(leOr) << "01" << two << "00=0;01=1;10=1;11=1" << 1;
        QTest::newRow("xor 11") << int(leXor) << "11" << two << "00=0;01=1;10=1;11=0" << 3;
        QTest::newRow("imp 00") << int(leImp) << "00" << two << "00=1;01=1;10=0;11=1" << 0;
        QTest::newRow("eq 10") << int(leEq) << "10" << two << "00=1;01=0;10=0;11=1" << 2;
        QTest::newRow("hsum 11") << int(leHSum) << "11"
                                 << "вход 1,вход 2,выход 1,выход 2"
                                 << "00=0,0;01=1,0;10=1,0;11=0,1" << 3;
        QTest::newRow("sum 101") << int(leSum) << "101"
                                 << "вход 1,вход 2,вход 3,выход 1,выход 2"
                                 << "000=0,0;001=1,0;010=1,0;011=0,1;100=1,0;101=0,1;110=0,1;111=1,1" << 5;
        QTest::newRow("trig 01") << int(leTrig) << "01"
                                 << "вход 1,вход 2,выход 1,выход 2"
                                 << "00=хранит,хранит;01=0,1;10=1,0;11=1,1" << 1;
        QTest::newRow("trig held") << int(leTrig) << "00"
                                   << "вход 1,вход 2,выход 1,выход 2"
                                   << "00=хранит,хранит;01=0,1;10=1,0;11=1,1" << 0;
    }
    void everyKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, inputs);
        QFETCH(QString, headings);
        QFETCH(QString, rows);
        QFETCH(int, current);
        TBench b{TLogElementKind(kind)};
        b.Set(inputs);
        const truthtable::TTruthTable t = truthtable::Build(b.gate);
        QVERIFY(!t.Title.isEmpty());
        QVERIFY(t.Note.isEmpty());
        QCOMPARE(t.Headings.join(u','), headings);
        QCOMPARE(Rows(t), rows);
        QCOMPARE(truthtable::CurrentRow(b.gate), current);
    }

    // The table says what the gate really does: in every input state the highlighted row holds
    // the outputs the gate sends.
    void rowsAgreeWithTheGate()
    {
        for (TLogElementKind kind : {leNot, leAnd, leOr, leXor, leImp, leEq, leHSum, leSum, leTrig}) {
            TBench b{kind};
            const truthtable::TTruthTable t = truthtable::Build(b.gate);
            for (int row = 0; row < t.Rows.size(); ++row) {
                b.Set(t.Rows[row].mid(0, t.InputCount).join(QString()));
                QCOMPARE(truthtable::CurrentRow(b.gate), row);
                for (int p = 1; p <= t.OutputCount; ++p) {
                    const QString cell = t.Rows[row][t.InputCount + p - 1];
                    if (cell == "хранит")
                        continue;
                    QCOMPARE(cell == "1", b.net.Inputs(2 + p));
                }
            }
        }
    }

    void customGate()
    {
        TLogGate gate;
        gate.SetInputCount(4);
        gate.SetCaption("box");
        gate.SetName("box");
        const truthtable::TTruthTable t = truthtable::Build(gate);
        QCOMPARE(t.Title, QString("box"));
        QCOMPARE(t.Note, QString("нестандартный элемент"));
        QVERIFY(t.Headings.isEmpty());
        QVERIFY(t.Rows.isEmpty());
        QCOMPARE(truthtable::CurrentRow(gate), -1);
    }
};

VENTILON_TEST(TestTruthTable)
#include "tst_truthtable.moc"
