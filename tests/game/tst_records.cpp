#include "game/records.h"
#include "platform/codec.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/recordstore.h"
#include "windows/recform.h"
#include "support/testsupport.h"
#include "testmain.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {
QByteArray Stored(const QString& plain)
{
    return ScrambleText(platform::ToCp1251(plain));
}
QString Plain(const QByteArray& stored)
{
    return platform::FromCp1251(ScrambleText(stored));
}
TRecords Table(const QList<int>& scores)
{
    TRecords t;
    for (int i = 0; i < scores.size(); ++i)
        t[i + 1] = Stored(QString::number(scores[i]) + " p" + QString::number(i + 1));
    return t;
}
// A modal run in which the test plays the player; without a player the dialog is accepted.
struct TScript : testsupport::TDialogsInPlace<> {
    TScript() { Dialogs.DefaultExec = QDialog::Accepted; }
};
}  // namespace

Q_DECLARE_METATYPE(TRecords)

class TestRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scrambleRoundTripsWithSameLength_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("record") << platform::ToCp1251("954 Вася Пупкин");
        QTest::newRow("zero bytes") << QByteArray("\0\0 \0", 4);
        QTest::newRow("all bytes") << [] {
            QByteArray b;
            for (int i = 0; i < 256; ++i)
                b.append(char(255 - i));
            return b;
        }();
    }
    void scrambleRoundTripsWithSameLength()
    {
        QFETCH(QByteArray, text);
        const QByteArray s = ScrambleText(text);
        QCOMPARE(s.size(), text.size());
        QCOMPARE(ScrambleText(s), text);
        QCOMPARE(ScrambleText(text), s);
        if (!text.isEmpty())
            QVERIFY(s != text);
    }

    // Tables already written by players must stay readable: the key stream is fixed for good.
    void keyStreamIsFixed()
    {
        QCOMPARE(ScrambleText(QByteArray(8, '\0')).toHex(), QByteArray("52cd1d1056d2d2f1"));
        QCOMPARE(ScrambleText("A").toHex(), QByteArray("13"));
        for (char b : ScrambleText(QByteArray(4096, '\0')))
            QVERIFY(b != 0);
    }

    void parseRecord_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("name");
        QTest::newRow("score and name") << platform::ToCp1251("954 Вася Пупкин") << 954 << "Вася Пупкин";
        QTest::newRow("fresh entry") << QByteArray("120 ") << 120 << "";
        QTest::newRow("leading zeros") << QByteArray("007 Bond") << 7 << "Bond";
        QTest::newRow("name trimmed") << QByteArray("5 \t  a  b \x01\t ") << 5 << "a  b";
        QTest::newRow("no space") << QByteArray("120") << 0 << "";
        QTest::newRow("space first") << QByteArray(" 120 x") << 0 << "120 x";
        QTest::newRow("not a number") << QByteArray("12a x") << 0 << "x";
        QTest::newRow("negative") << QByteArray("-5 x") << -5 << "x";
        QTest::newRow("hidden row") << QByteArray(" ") << 0 << "";
        QTest::newRow("long name") << QByteArray("9 ") + QByteArray(998, 'n') + "xyz" << 9 << QString(998, 'n') + "x";
    }
    void parseRecord()
    {
        QFETCH(QByteArray, plain);
        QFETCH(int, score);
        QFETCH(QString, name);
        const TRecord r = ParseRecord(plain);
        QCOMPARE(r.Score, score);
        QCOMPARE(r.Name, name);
    }

    void findRecordPlace_data()
    {
        QTest::addColumn<TRecords>("table");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("place");
        QTest::newRow("empty table") << TRecords{} << 5 << 1;
        QTest::newRow("below, into an empty slot") << Table({900, 800}) << 700 << 3;
        QTest::newRow("tie goes below") << Table({900, 800, 700, 600}) << 700 << 4;
        QTest::newRow("top") << Table({900, 800}) << 901 << 1;
        QTest::newRow("full, too low") << Table({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}) << 1 << 11;
        QTest::newRow("full, beats last") << Table({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}) << 2 << 10;
        TRecords hidden = Table({900, 800});
        hidden[3] = Stored(" ");
        hidden[4] = Stored("500 x");
        QTest::newRow("hidden row outranked") << hidden << 1 << 3;
        TRecords garbage = Table({900});
        garbage[2] = "\x01\x02\x03";
        QTest::newRow("garbage counts as 0") << garbage << 1 << 2;
    }
    void findRecordPlace()
    {
        QFETCH(TRecords, table);
        QFETCH(int, score);
        QFETCH(int, place);
        QCOMPARE(FindRecordPlace(table, score), place);
    }

    void enteringShiftsRowsDown()
    {
        TRecords t = Table({10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
        const TRecords old = t;
        QCOMPARE(EnterResult(t, 11), 1);
        QCOMPARE(Plain(t[1]), QString("11 "));
        for (int i = 2; i <= 10; ++i)
            QCOMPARE(t[i], old[i - 1]);

        t = old;
        QCOMPARE(EnterResult(t, 8), 4);
        QCOMPARE(t[3], old[3]);
        QCOMPARE(Plain(t[4]), QString("8 "));
        QCOMPARE(t[5], old[4]);
        QCOMPARE(t[10], old[9]);

        t = old;
        QCOMPARE(EnterResult(t, 1), 11);
        QCOMPARE(t, old);
    }

    void storeKeepsRecordsWithZeroBytes()
    {
        // A name byte equal to its key byte scrambles to zero.
        QByteArray plain("77 AB");
        plain[3] = ScrambleText(QByteArray(5, '\0'))[3];
        TRecords t;
        t[2] = ScrambleText(plain);
        QVERIFY(t[2].contains('\0'));
        QTemporaryDir dir;
        const platform::TRecordStore store(dir.path());
        SaveRecords(t, store);
        TRecords back;
        LoadRecords(back, store);
        QCOMPARE(back, t);
        QCOMPARE(ParseRecord(ScrambleText(back[2])).Score, 77);
    }

    void enteredRowIsTypedAndStoredOnClose()
    {
        TScript script;
        TRecForm form;
        TRecords t;
        QCOMPARE(EnterResult(t, 954), 1);
        script.Dialogs.Player = [&](QDialog*) {
            for (int i = 2; i <= 10; ++i)
                [&] {
                    QVERIFY(form.NameEdit(i)->isHidden());
                    QVERIFY(form.ScoreLabel(i)->isHidden());
                }();
            [&] {
                QVERIFY(!form.ScoreLabel(1)->isHidden());
                QCOMPARE(form.ScoreText(1), QString("954"));
                QVERIFY(form.NameEdit(1)->isEnabled());
                QCOMPARE(form.FocusEdit(), form.NameEdit(1));
            }();
            form.NameEdit(1)->setText("  Вася  Пупкин ");
            return QDialog::Rejected;  // the close box keeps the name too
        };
        QTemporaryDir dir;
        const platform::TRecordStore store(dir.path());
        int saves = 0;
        ShowRecords(form, t, 1, [&] {
            ++saves;
            SaveRecords(t, store);
        });
        QCOMPARE(saves, 1);
        TRecords back;
        LoadRecords(back, store);
        QCOMPARE(Plain(back[1]), QString("954 Вася  Пупкин"));
        for (int i = 2; i <= 10; ++i)
            QCOMPARE(Plain(back[i]), QString(" "));
    }

    void tableFromMenuIsReadOnlyAndRewritten()
    {
        TScript script;
        TRecForm form;
        TRecords t = Table({900, 0, 700});
        t[4] = Stored("0012 Кто-то ");
        script.Dialogs.Player = [&](QDialog*) {
            [&] {
                QCOMPARE(form.FocusEdit(), nullptr);
                for (int i : {1, 3, 4}) {
                    QVERIFY(!form.NameEdit(i)->isHidden());
                    QVERIFY(!form.NameEdit(i)->isEnabled());
                }
                QVERIFY(form.NameEdit(2)->isHidden());
                QCOMPARE(form.ScoreText(4), QString("12"));
                QCOMPARE(form.NameText(4), QString("Кто-то"));
            }();
            return QDialog::Accepted;
        };
        bool saved = false;
        ShowRecords(form, t, 0, [&] { saved = true; });
        QVERIFY(saved);
        QCOMPARE(Plain(t[1]), QString("900 p1"));
        QCOMPARE(Plain(t[2]), QString(" "));
        QCOMPARE(Plain(t[4]), QString("12 Кто-то"));
        QCOMPARE(Plain(t[5]), QString(" "));
    }

    void failedSaveIsReportedAndTheTableKept()
    {
        TScript script;
        TRecForm form;
        TRecords t = Table({900});
        ShowRecords(form, t, 0, [] { throw EVentilonError("Диск полон"); });
        QCOMPARE(script.Dialogs.Log.size(), size_t(1));
        QCOMPARE(script.Dialogs.Log[0].Title, QString("Вентилон"));
        QCOMPARE(script.Dialogs.Log[0].Text, QString("Диск полон."));
        QCOMPARE(Plain(t[1]), QString("900 p1"));
    }
};

VENTILON_TEST(TestRecords)
#include "tst_records.moc"
