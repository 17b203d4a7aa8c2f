// The scheme checker plays its clicks through the game and finds solutions.
#include "platform/codec.h"
#include "support/process.h"
#include "testmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

using TRun = testsupport::TProcessRun;

TRun Check(const QStringList& args)
{
    return testsupport::RunProgram(testsupport::kVentilonCheck, args);
}

// Two platforms straight from switches a and b, and one hanging on both (no solution).
const char* kTwo = "s 0 50 a\r\nr 100\r\nt ta\r\ns 0 150 b\r\nr 100\r\nt tb\r\n";
const char* kTied = "s 0 50 a\r\nr 100\r\nj j\r\nt ta\r\ng j\r\nd 100\r\nt tb\r\n";
// Switching s1 on makes the XOR gate feed its own input without end.
const char* kLoop = "s 0 45 s1\r\nr 30\r\n@ x1 xor\r\nr 20\r\nd 80\r\nl 90\r\n# x1 2\r\n";

}  // namespace

class TstGameCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        QVERIFY(platform::WriteTextFile(FDir.filePath("two.ls"), QString::fromLatin1(kTwo)));
        QVERIFY(platform::WriteTextFile(FDir.filePath("tied.ls"), QString::fromLatin1(kTied)));
        QVERIFY(platform::WriteTextFile(FDir.filePath("loop.ls"), QString::fromLatin1(kLoop)));
    }

    // Each click waits for the arms and the fall before it: the crystal goes down one platform.
    void clicksPlayedAfterSettling()
    {
        const TRun r = Check({"--json", "--click", "a", "--click", "b", "--click", "a", FDir.filePath("two.ls")});
        QCOMPARE(r.Code, 0);
        const QJsonObject game = QJsonDocument::fromJson(r.Out.toUtf8()).object()["game"].toObject();
        QCOMPARE(game["crystal_level"].toInt(), 1);
        QCOMPARE(game["crashes"].toInt(), 0);
        QCOMPARE(game["solved"].toBool(), false);
        const QJsonArray mechanisms = game["mechanisms"].toArray();
        QCOMPARE(mechanisms.size(), 2);
        QCOMPARE(mechanisms[0].toObject()["extension"].toInt(), 0);
        QCOMPARE(mechanisms[1].toObject()["extension"].toInt(), 4);
        QCOMPARE(mechanisms[1].toObject()["order"].toInt(), 1);

        // Over a platform onto the cushion: a crash, the level restarted with switches off.
        const TRun crash =
            Check({"--json", "--click", "b", "--click", "b", "--click", "a", "--click", "a", FDir.filePath("two.ls")});
        const QJsonObject after = QJsonDocument::fromJson(crash.Out.toUtf8()).object()["game"].toObject();
        QCOMPARE(after["crystal_level"].toInt(), 0);
        QCOMPARE(after["crashes"].toInt(), 1);
    }

    void solve_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QJsonValue>("json");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("solvable") << "two.ls"
                                  << "решение: a b a b" << QJsonValue(QJsonArray{"a", "b", "a", "b"}) << "solved";
        QTest::newRow("none") << "tied.ls"
                              << "решение: нет" << QJsonValue(QJsonValue::Null) << "unsolvable";
        // The only click oscillates: a move the search skips, never an abort.
        QTest::newRow("oscillating") << "loop.ls"
                                     << "решение: нет" << QJsonValue(QJsonValue::Null) << "unsolvable";
    }

    void solve()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(QJsonValue, json);
        QFETCH(QString, outcome);
        const TRun plain = Check({"--solve", FDir.filePath(file)});
        QCOMPARE(plain.Code, 0);
        QVERIFY2(plain.Out.endsWith(text + "\n"), qPrintable(plain.Out));
        const TRun r = Check({"--json", "--solve", FDir.filePath(file)});
        QCOMPARE(r.Code, 0);
        const QJsonObject o = QJsonDocument::fromJson(r.Out.toUtf8()).object();
        QCOMPARE(o["solution"], json);
        QCOMPARE(o["search"].toObject()["outcome"].toString(), outcome);
    }

private:
    QTemporaryDir FDir;
};

VENTILON_TEST(TstGameCheck)
#include "tst_gamecheck.moc"
