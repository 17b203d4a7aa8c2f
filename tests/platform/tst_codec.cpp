#include "platform/codec.h"
#include "platform/errorreport.h"
#include "platform/errors.h"
#include "testmain.h"

#include <QTemporaryDir>
#include <QTest>

class TestCodec : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip()
    {
        const QString text = QStringLiteral("Уровень 1: ЁжЪ ё №");
        const QByteArray bytes = platform::ToCp1251(text);
        QCOMPARE(bytes.size(), text.size());
        QCOMPARE(uchar(bytes.at(0)), uchar(0xD3));  // 'У'
        QCOMPARE(platform::FromCp1251(bytes), text);
    }
    void unmappableBecomesQuestionMark()
    {
        QCOMPARE(platform::ToCp1251(QStringLiteral("a\u4E2Db\U0001F600c")), QByteArray("a?b?c"));
    }
    void splitLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("cr") << "a\rb" << QStringList{"a", "b"};
        QTest::newRow("lf") << "a\nb\n" << QStringList{"a", "b"};
        QTest::newRow("mixed-empty") << "a\r\n\n\rb" << QStringList{"a", "", "", "b"};
        QTest::newRow("none") << "" << QStringList{};
    }
    void splitLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(platform::SplitLines(text), lines);
    }
    void fileWriteReadAndFailedWriteKeepsOld()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.ls");
        QVERIFY(platform::WriteTextFile(path, platform::JoinLinesCrLf({"s 0 1 ключ", "r 5"})));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), platform::ToCp1251("s 0 1 ключ\r\nr 5\r\n"));
        f.close();
        QString back;
        QVERIFY(platform::ReadTextFile(path, back));
        QCOMPARE(platform::SplitLines(back), (QStringList{"s 0 1 ключ", "r 5"}));
        QString err;
        QVERIFY(!platform::WriteTextFile(dir.filePath("no/such/dir/y.ls"), "z", &err));
        QVERIFY(!err.isEmpty());
    }
    void errorReportFullStop_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Узел 'a' не найден в схеме"
                                << "Узел 'a' не найден в схеме.";
        QTest::newRow("stop") << "Готово."
                              << "Готово.";
        QTest::newRow("quote") << "Файл 'x'"
                               << "Файл 'x'";
        QTest::newRow("digit") << "Неизвестный вход #100"
                               << "Неизвестный вход #100.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void errorReportFullStop()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(platform::ErrorReportText(message), shown);
    }
    void formatMessages()
    {
        QCOMPARE(FormatMsg("Узел '%s' уже есть в схеме", QString("x")), QString("Узел 'x' уже есть в схеме"));
        QCOMPARE(FormatMsg("Файл %s для уровня %d", QString("a.ls"), 3), QString("Файл a.ls для уровня 3"));
        EPipesError e(QStringLiteral("Неизвестный вход #5"));
        QCOMPARE(platform::ExceptionMessage(e), QString("Неизвестный вход #5"));
    }
};
VENTILON_TEST(TestCodec)
#include "tst_codec.moc"
