// The scheme checking tool, run as its real executable.
#include "testmain.h"

#include "platform/codec.h"
#include "platform/syserror.h"
#include "support/process.h"
#include "writefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFileInfo>
#include <QImage>
#include <QRegion>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <sys/stat.h>

namespace {

using TRun = testsupport::TProcessRun;

TRun Check(const QStringList& args, const QByteArray& input = {})
{
    return testsupport::RunProgram(testsupport::kVentilonCheck, args, {.Input = input});
}

QString Scheme(const char* name)
{
    return QStringLiteral(TESTS_DATA_DIR "/schemes/") + QLatin1String(name);
}

QJsonObject Json(const TRun& r)
{
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(r.Out.toUtf8(), &e);
    if (!d.isObject())
        qWarning("not JSON: %s (%s)", qPrintable(e.errorString()), qPrintable(r.Out));
    return d.object();
}

}  // namespace

class TestVentilonCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textReports_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("summary") << Scheme("level2.ls") << 0
                                 << Scheme("level2.ls") +
                                        QStringLiteral(": 5 переключателей, 4 механизма, 5 элементов\n");
        QTest::newRow("translation error")
            << Scheme("unknownGateError.ls") << 1
            << Scheme("unknownGateError.ls") + QStringLiteral(":5: ошибка: Не найден элемент с именем 'n2'\n");
        QTest::newRow("build error") << Scheme("duplicateTerminalError.ls") << 1
                                     << Scheme("duplicateTerminalError.ls") +
                                            QStringLiteral(":5: ошибка: Терминал 'X' уже есть в схеме\n");
    }

    // A good scheme gives its summary on standard output; a faulty one FILE:N: ошибка: MESSAGE with N
    // from 1.
    void textReports()
    {
        QFETCH(QString, file);
        QFETCH(int, code);
        QFETCH(QString, expected);
        const TRun r = Check({file});
        QCOMPARE(r.Code, code);
        QCOMPARE(code == 0 ? r.Out : r.Err, expected);
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        QTest::newRow("no file") << QStringList{} << QStringLiteral("не указан файл схемы");
        QTest::newRow("picture of two files")
            << QStringList{QStringLiteral("--png"), QStringLiteral("x.png"), Scheme("level2.ls"), Scheme("trigger.ls")}
            << QStringLiteral("--png принимает только один файл схемы");
        QTest::newRow("budget not a number")
            << QStringList{QStringLiteral("--max-states"), QStringLiteral("many"), Scheme("level2.ls")}
            << QStringLiteral("для --max-states нужно число");
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--fast"), Scheme("level2.ls")}
                                        << QStringLiteral("неизвестный параметр --fast");
        QTest::newRow("click without name")
            << QStringList{Scheme("level2.ls"), QStringLiteral("--click")} << QStringLiteral("для --click нужно");
        QTest::newRow("click with empty name")
            << QStringList{QStringLiteral("--click"), QString(), QStringLiteral("--click"), QStringLiteral("s1"),
                           Scheme("level2.ls")}
            << QStringLiteral("для --click нужно");
        QTest::newRow("unknown source") << QStringList{QStringLiteral("--click"), QStringLiteral("s9"),
                                                       Scheme("level2.ls")}
                                        << QStringLiteral("нет источника с именем 's9'");
        QTest::newRow("missing file") << QStringList{Scheme("nosuch.ls")} << QStringLiteral("не удалось прочитать");
    }

    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        const TRun r = Check(args);
        QCOMPARE(r.Code, 2);
        QVERIFY2(r.Err.contains(says), qPrintable(r.Err));
        QVERIFY(r.Out.isEmpty());
    }

    // Standard input is Windows-1251; names keep their letters, clicks find them ignoring case.
    void stdinAndClicks()
    {
        const QByteArray text =
            platform::ToCp1251(QStringLiteral("s 0 45 Ключ\r\nr 30\r\n@ n not\r\nr 30\r\nt Выход\r\n"));
        TRun r = Check({QStringLiteral("--json"), QStringLiteral("-")}, text);
        QCOMPARE(r.Code, 0);
        QJsonObject o = Json(r);
        QCOMPARE(o[u"sources"].toArray()[0].toObject()[u"name"].toString(), QStringLiteral("Ключ"));
        QCOMPARE(o[u"terminals"].toArray()[1].toObject()[u"name"].toString(), QStringLiteral("Выход"));
        QCOMPARE(o[u"terminals"].toArray()[1].toObject()[u"value"].toBool(), true);

        r = Check({QStringLiteral("--json"), QStringLiteral("--click"), QStringLiteral("ключ"), QStringLiteral("-")},
                  text);
        QCOMPARE(r.Code, 0);
        o = Json(r);
        QCOMPARE(o[u"sources"].toArray()[0].toObject()[u"value"].toBool(), true);
        QCOMPARE(o[u"terminals"].toArray()[1].toObject()[u"value"].toBool(), false);
        QCOMPARE(o[u"gates"].toArray()[0].toObject()[u"inputs"].toString(), QStringLiteral("1"));
    }

    // Several files in one call: each reported in turn, the exit code the worst of them.
    void severalFiles()
    {
        TRun r = Check({Scheme("level2.ls"), Scheme("trigger.ls")});
        QCOMPARE(r.Code, 0);
        QCOMPARE(r.Out.count(u'\n'), 2);
        QVERIFY(r.Out.startsWith(Scheme("level2.ls") + QStringLiteral(": ")));
        QVERIFY(r.Out.contains(u'\n' + Scheme("trigger.ls") + QStringLiteral(": ")));

        r = Check({Scheme("unknownGateError.ls"), Scheme("level2.ls")});
        QCOMPARE(r.Code, 1);
        QVERIFY(r.Out.startsWith(Scheme("level2.ls")));
        QVERIFY(r.Err.startsWith(Scheme("unknownGateError.ls") + QStringLiteral(":5: ")));

        r = Check({Scheme("nosuch.ls"), Scheme("unknownGateError.ls"), Scheme("level2.ls")});
        QCOMPARE(r.Code, 2);
        QVERIFY(r.Out.startsWith(Scheme("level2.ls")));

        // JSON: one object per file, in an array, each naming its file.
        r = Check({QStringLiteral("--json"), Scheme("level2.ls"), Scheme("unknownGateError.ls")});
        QCOMPARE(r.Code, 1);
        const QJsonArray all = QJsonDocument::fromJson(r.Out.toUtf8()).array();
        QCOMPARE(all.size(), 2);
        QCOMPARE(all[0].toObject()[u"file"].toString(), Scheme("level2.ls"));
        QCOMPARE(all[0].toObject()[u"error"], QJsonValue(QJsonValue::Null));
        QCOMPARE(all[1].toObject()[u"error"].toObject()[u"line"].toInt(), 5);
    }

    // The counts in the game's terms, with the pipe-level ones kept in JSON.
    void counts()
    {
        const QJsonObject c = Json(Check({QStringLiteral("--json"), Scheme("level2.ls")}))[u"counts"].toObject();
        QCOMPARE(c[u"switches"].toInt(), 5);
        QCOMPARE(c[u"mechanisms"].toInt(), 4);
        QCOMPARE(c[u"gates"].toInt(), 5);
        QCOMPARE(c[u"sources"].toInt(), 10);
        QCOMPARE(c[u"terminals"].toInt(), 12);
    }

    void helpAndVersion()
    {
        TRun r = Check({QStringLiteral("--help")});
        QCOMPARE(r.Code, 0);
        for (const char* option : {"--json", "--click", "--solve", "--max-states", "--png", "--version"})
            QVERIFY2(r.Out.contains(QLatin1String(option)), option);
        QVERIFY(r.Out.contains(QStringLiteral("  2  ошибка в командной строке")));
        r = Check({QStringLiteral("--version")});
        QCOMPARE(r.Code, 0);
        QCOMPARE(r.Out, QStringLiteral("ventilon-check " VENTILON_VERSION "\n"));
    }

    // A spent budget says so; it never claims there is no solution.
    void searchBudget()
    {
        TRun r = Check(
            {QStringLiteral("--solve"), QStringLiteral("--max-states"), QStringLiteral("2"), Scheme("level2.ls")});
        QCOMPARE(r.Code, 0);
        QVERIFY2(r.Out.endsWith(QStringLiteral("решение: неизвестно, поиск остановлен после 2 состояний\n")),
                 qPrintable(r.Out));
        r = Check({QStringLiteral("--json"), QStringLiteral("--solve"), QStringLiteral("--max-states=2"),
                   Scheme("level2.ls")});
        const QJsonObject o = Json(r);
        QCOMPARE(o[u"solution"], QJsonValue(QJsonValue::Null));
        QCOMPARE(o[u"search"].toObject()[u"outcome"].toString(), QStringLiteral("budget_exhausted"));
    }

    // Clicks apply one after another: S, R, R leaves the trigger set.
    void clicksInOrder()
    {
        const TRun r =
            Check({QStringLiteral("--json"), QStringLiteral("--click"), QStringLiteral("S"), QStringLiteral("--click"),
                   QStringLiteral("R"), QStringLiteral("--click"), QStringLiteral("r"), Scheme("trigger.ls")});
        QCOMPARE(r.Code, 0);
        const QJsonObject o = Json(r);
        QCOMPARE(o[u"gates"].toArray()[0].toObject()[u"outputs"].toString(), QStringLiteral("10"));
        QCOMPARE(o[u"error"], QJsonValue(QJsonValue::Null));
    }

    // An error in JSON form: 0-based line, message, and the map as far as the translation got.
    void jsonError()
    {
        const TRun r = Check({QStringLiteral("--json"), Scheme("unknownGateError.ls")});
        QCOMPARE(r.Code, 1);
        const QJsonObject o = Json(r);
        // The same line number as the text report.
        QCOMPARE(o[u"error"].toObject()[u"line"].toInt(), 5);
        QCOMPARE(o[u"error"].toObject()[u"message"].toString(), QStringLiteral("Не найден элемент с именем 'n2'"));
        // The gate's input line, inserted, carries the @ line that made it.
        QCOMPARE(o[u"map"].toArray()[2], QJsonValue(QJsonArray{3, QStringLiteral("t")}));
        QCOMPARE(o[u"gates"].toArray().size(), 1);
        QCOMPARE(o.keys(),
                 (QStringList{QStringLiteral("counts"), QStringLiteral("error"), QStringLiteral("file"),
                              QStringLiteral("gates"), QStringLiteral("joints"), QStringLiteral("map"),
                              QStringLiteral("sources"), QStringLiteral("terminals"), QStringLiteral("warnings")}));
    }

    // The picture is the game's 341 x 383 panel with the current after the clicks: in level 2 the
    // NOT gate's output pipe on row 45 carries current, the AND gate's on row 123 does not, and the
    // pipe of switch s4 on row 201 only once s4 is switched on.
    // Errors met on lines the translation inserted, or after the build, are reported at the
    // scheme line that caused them.
    void errorsAtTheLineThatCausedThem_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        QString t101 = QStringLiteral("s 0 10 a\nj j\nt\n");
        for (int i = 0; i < 99; ++i)
            t101 += QStringLiteral("g j\nt\n");
        t101 += QStringLiteral("g j\nr 30\n@ n not\nr 10\nt\n");
        QTest::newRow("101st terminal from a gate") << t101 << 204 << QStringLiteral("В схеме больше 100 терминалов");
        QTest::newRow("gate loop") << QStringLiteral("s 0 45 a\nr 30\n@ n not\nr 10\n# n 1\n") << 5
                                   << QStringLiteral("зациклились");
        QString sw21;
        for (int i = 1; i <= 21; ++i)
            sw21 += QStringLiteral("s 0 %1 s%2\nr 10\nt\n").arg(15 * i).arg(i);
        QTest::newRow("21st switch") << sw21 << 61 << QStringLiteral("В схеме больше 20 переключателей");
        QString m21 = QStringLiteral("s 0 10 a\nr 345\nj j\nt m1\n");
        for (int i = 2; i <= 21; ++i)
            m21 += QStringLiteral("g j\nr %1\nt m%1\n").arg(i);
        QTest::newRow("21st mechanism") << m21 << 64 << QStringLiteral("В схеме больше 20 механизмов");
    }

    void errorsAtTheLineThatCausedThem()
    {
        QFETCH(QString, scheme);
        QFETCH(int, line);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("s.ls"));
        QVERIFY(platform::WriteTextFile(file, scheme));
        const TRun r = Check({file});
        QCOMPARE(r.Code, 1);
        QVERIFY2(r.Err.startsWith(file + QStringLiteral(":%1: ").arg(line)), qPrintable(r.Err));
        QVERIFY2(r.Err.contains(message), qPrintable(r.Err));
    }

    // Warnings go to standard error, one a line; they change neither the report nor the exit code.
    void warnings()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("w.ls"));
        QVERIFY(platform::WriteTextFile(file,
                                        QStringLiteral("s 0 45 a\nr 30\n@ n1 nto\nr 275\nt x\ns 350 45 b\nr 9\nt\n")));
        const TRun r = Check({file});
        QCOMPARE(r.Code, 0);
        const QStringList lines = r.Err.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].startsWith(file + QStringLiteral(":3: предупреждение: неизвестный вид элемента 'nto'")),
                 qPrintable(lines[0]));
        QCOMPARE(lines[1], file + QStringLiteral(":3: предупреждение: вход 2 элемента 'n1' ни к чему не подключён"));
        QVERIFY2(lines[2].startsWith(file + QStringLiteral(":6: предупреждение: переключатели 'a' и 'b'")),
                 qPrintable(lines[2]));
        QVERIFY(r.Out.startsWith(file + QStringLiteral(": ")));
    }

    // --full draws the game's whole play field: the switch column, the scheme panel exactly as
    // --png alone draws it, the mechanisms and the crystal, each where the game puts them.
    void fullField()
    {
        QTemporaryDir dir;
        const QString start = dir.filePath(QStringLiteral("start.png")),
                      played = dir.filePath(QStringLiteral("played.png")),
                      panel = dir.filePath(QStringLiteral("panel.png"));
        QCOMPARE(Check({QStringLiteral("--png"), start, QStringLiteral("--full"), Scheme("level2.ls")}).Code, 0);
        QCOMPARE(Check({QStringLiteral("--png"), panel, Scheme("level2.ls")}).Code, 0);
        const QStringList clicks{QStringLiteral("--click"), QStringLiteral("s2"),      QStringLiteral("--click"),
                                 QStringLiteral("s3"),      QStringLiteral("--click"), QStringLiteral("S1")};
        const TRun r =
            Check(QStringList{QStringLiteral("--json"), QStringLiteral("--png"), played, QStringLiteral("--full")} +
                  clicks + QStringList{Scheme("level2.ls")});
        QCOMPARE(r.Code, 0);
        const QJsonObject o = Json(r);
        QCOMPARE(o[u"game"].toObject()[u"crystal_level"].toInt(), 1);

        const QImage a(start), b(played), p(panel);
        QCOMPARE(a.size(), QSize(592, 383));
        QCOMPARE(b.size(), a.size());
        // The pipes are the same pixels; the gates' captions are drawn in the game window's font.
        QRegion gates;
        for (const QJsonValue& g : o[u"gates"].toArray()) {
            const QJsonObject go = g.toObject();
            gates += QRect(go[u"left"].toInt(), go[u"top"].toInt(), go[u"width"].toInt(), go[u"height"].toInt());
        }
        int same = 0;
        for (int y = 0; y < 383; ++y)
            for (int x = 0; x < 341; ++x) {
                if (gates.contains(QPoint(x, y)))
                    continue;
                QCOMPARE(QColor(a.pixel(59 + x, y)), QColor(p.pixel(x, y)));
                ++same;
            }
        QVERIFY(same > 341 * 383 / 2);

        const auto differs = [&](const QRect& box) {
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    if (a.pixel(x, y) != b.pixel(x, y))
                        return true;
            return false;
        };
        // Switch s2 (source y 110) is on in the played field, switch s5 (y 279) is off in both.
        QVERIFY(differs(QRect(32, 100, 27, 20)));
        QVERIFY(!differs(QRect(32, 269, 27, 20)));
        // The top platform (terminal y 45) is pulled back; the crystal has left it (box at
        // y 45 + 1 - 10 - 26) for the next one (y 123).
        QVERIFY(differs(QRect(400 + 110, 35, 45, 20)));
        QVERIFY(differs(QRect(400 + 117, 10, 30, 26)));
        QVERIFY(differs(QRect(400 + 117, 88, 30, 26)));
        // Nothing moved at the bottom platform.
        QVERIFY(!differs(QRect(400 + 65, 254, 90, 20)));
    }

    void pngWriteFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("file-size limit") << QStringLiteral("limit");
        QTest::newRow("full disk") << QStringLiteral("disk");
        QTest::newRow("FIFO") << QStringLiteral("fifo");
        QTest::newRow("device") << QStringLiteral("device");
    }

    // A picture that cannot be written whole fails the run with the system's reason, and a
    // picture already there stays as it was; a FIFO or a device is refused, never opened (a
    // FIFO with no reader would block the run).
    void pngWriteFaults()
    {
        QFETCH(QString, fault);
        QTemporaryDir dir;
        std::unique_ptr<writefaults::TSmallDisk> disk;
        QString out = dir.filePath(QStringLiteral("old.png"));
        // The system's reason, in the tool's language.
        QStringList reasons;
        const QByteArray old = writefaults::FileBytes(Scheme("level2.ls"));
        if (fault == u"disk") {
            disk = std::make_unique<writefaults::TSmallDisk>(64);
            if (!disk->Mounted())
                QSKIP(qPrintable(disk->Why));
            out = disk->FilePath(QStringLiteral("old.png"));
            reasons = QStringList{platform::SystemErrorText(ENOSPC)};
        } else if (fault == u"fifo") {
            out = dir.filePath(QStringLiteral("pipe.png"));
            QCOMPARE(::mkfifo(QFile::encodeName(out).constData(), 0644), 0);
        } else if (fault == u"device") {
            out = QStringLiteral("/dev/full");
            if (!QFileInfo::exists(out))
                QSKIP("no /dev/full here");
        } else {
            reasons = QStringList{platform::SystemErrorText(EFBIG)};
        }
        const bool regular = fault == u"limit" || fault == u"disk";
        if (regular)
            QVERIFY(writefaults::PutBytes(out, old));
        if (disk)
            disk->Fill();
        TRun r;
        {
            // The limit is inherited by the tool; the picture is far larger than it.
            std::optional<writefaults::TFileSizeLimit> limit;
            if (fault == u"limit")
                limit.emplace(old.size() + 100);
            r = Check({QStringLiteral("--png"), out, Scheme("level2.ls")});
        }
        QCOMPARE(r.Code, 2);
        QVERIFY2(r.Err.startsWith(QStringLiteral("ventilon-check: не удалось записать %1: ").arg(out)),
                 qPrintable(r.Err));
        if (!reasons.isEmpty())
            QVERIFY2(r.Err.contains(reasons[0]) || (reasons.size() > 1 && r.Err.contains(reasons[1])),
                     qPrintable(r.Err));
        if (regular) {
            QCOMPARE(writefaults::FileBytes(out), old);
            const QDir folder = QFileInfo(out).absoluteDir();
            QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden),
                     disk ? QStringList({"filler", "old.png"}) : QStringList({"old.png"}));
        }
        if (fault == u"fifo")
            QVERIFY(!QFileInfo(out).isFile() && QFileInfo::exists(out));
    }

    // However many gates a scheme places, the picture shows them as the game does; the run
    // reports the scheme's error and writes both pictures.
    void pngOfManyGates()
    {
        QTemporaryDir dir;
        const QString scheme = dir.filePath(QStringLiteral("many.ls"));
        QByteArray text;
        for (int i = 0; i < 200000; ++i)
            text += QStringLiteral("s 0 45 a%1\r\nr 30\r\n@ g%1 not\r\nr 10\r\nt t%1\r\n").arg(i).toLatin1();
        QVERIFY(writefaults::PutBytes(scheme, text));
        for (const bool full : {false, true}) {
            const QString out = dir.filePath(full ? QStringLiteral("full.png") : QStringLiteral("panel.png"));
            QStringList args{QStringLiteral("--png"), out, scheme};
            if (full)
                args << QStringLiteral("--full");
            const TRun r = Check(args);
            QCOMPARE(r.Code, 1);
            QVERIFY2(r.Err.startsWith(scheme + QStringLiteral(":253: ")), qPrintable(r.Err));
            const QImage img(out);
            QVERIFY(!img.isNull());
            if (!full)
                QCOMPARE(img.size(), QSize(341, 383));
        }
    }

    void png()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("level2.png"));
        // Pipes start at x 0 (row 201) or at a gate output at x 70 (rows 45 and 123).
        auto greenOnRow = [](const QImage& img, int y) {
            const int from = y == 201 ? 10 : 80;
            for (int x = from; x < from + 100; ++x)
                if (img.pixelColor(x, y) == QColor(0, 128, 0))
                    return true;
            return false;
        };
        TRun r = Check({QStringLiteral("--png"), out, Scheme("level2.ls")});
        QCOMPARE(r.Code, 0);
        QImage img(out);
        QCOMPARE(img.size(), QSize(341, 383));
        QVERIFY(greenOnRow(img, 45));
        QVERIFY(!greenOnRow(img, 123));
        QVERIFY(!greenOnRow(img, 201));

        r = Check({QStringLiteral("--png"), out, QStringLiteral("--click"), QStringLiteral("S4"), Scheme("level2.ls")});
        QCOMPARE(r.Code, 0);
        img.load(out);
        QVERIFY(greenOnRow(img, 45));
        QVERIFY(!greenOnRow(img, 123));
        QVERIFY(greenOnRow(img, 201));

        r = Check({QStringLiteral("--png"), dir.filePath(QStringLiteral("no/such/dir/x.png")), Scheme("level2.ls")});
        QCOMPARE(r.Code, 2);
        QVERIFY2(r.Err.contains(QStringLiteral("не удалось записать")), qPrintable(r.Err));
    }
};

VENTILON_TEST(TestVentilonCheck)
#include "tst_ventiloncheck.moc"
