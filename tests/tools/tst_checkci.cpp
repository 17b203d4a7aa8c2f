// ventilon-check in a CI job over a folder of levels: one JSON line per file against the
// installed schema, exit codes that can fail a job, tags a log reader can find, and levels
// generated for a class.
#include "testmain.h"

#include "platform/codec.h"
#include "scheme/schemecheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

struct TRun {
    int Code = -1;
    QString Out;
    QString Err;
};

TRun Check(const QStringList& args, const QStringList& env = {})
{
    QProcess p;
    p.setProgram(QStringLiteral(TESTS_BIN_DIR "/src/tools/ventilon-check/ventilon-check"));
    p.setArguments(args);
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("LANGUAGE"), QStringLiteral("ru"));
    e.insert(QStringLiteral("LC_MESSAGES"), QString());
    for (const QString& kv : env)
        e.insert(kv.section(u'=', 0, 0), kv.section(u'=', 1));
    p.setProcessEnvironment(e);
    p.start();
    if (!p.waitForStarted() || !p.waitForFinished(120000)) {
        qWarning("ventilon-check did not run to its end");
        return {};
    }
    TRun r;
    r.Code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Out = QString::fromUtf8(p.readAllStandardOutput());
    r.Err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString Schema()
{
    return QStringLiteral(TESTS_DATA_DIR "/../../data/ventilon-check-json-lines.schema.json");
}

// Each line of text checked against the schema by python3's jsonschema: "" when all are valid,
// else what failed.
QString Validate(const QString& text)
{
    QProcess p;
    p.setProgram(QStringLiteral("python3"));
    p.setArguments({QStringLiteral("-c"), QStringLiteral(R"(
import json, sys, jsonschema
schema = json.load(open(sys.argv[1], encoding='utf-8'))
jsonschema.Draft202012Validator.check_schema(schema)
v = jsonschema.Draft202012Validator(schema)
for n, line in enumerate(sys.stdin.read().splitlines(), 1):
    for e in v.iter_errors(json.loads(line)):
        print('line %d: %s at %s' % (n, e.message, list(e.absolute_path)))
)"),
                    Schema()});
    p.start();
    if (!p.waitForStarted())
        return QStringLiteral("python3 did not start");
    p.write(text.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        return QStringLiteral("python3 did not finish");
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitCode() == 0 ? out : QStringLiteral("python3 failed: ") + out;
}

QList<QJsonObject> Lines(const QString& out)
{
    QList<QJsonObject> objects;
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts))
        objects << QJsonDocument::fromJson(line.toUtf8()).object();
    return objects;
}

// Both platforms follow one switch: they always move together and the crystal always breaks.
const char* const kUnsolvable = "s 0 45 a\nr 30\nj k\nr 315\nt x\ng k\nd 40\nr 315\nt y\n";
const char* const kSolvable = "s 0 45 s1\nr 30\n@ n1 not\nr 275\nt t1\n";
const char* const kWarned = "s 0 45 s1\nr 30\n@ n1 not\nr 245\nt t1\n";

class TFiles {
public:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = Dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qWarning("cannot write %s", qPrintable(path));
        return path;
    }
    QTemporaryDir Dir;
};

}  // namespace

class TestCheckCi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every file has its line, in order, unreadable ones too; each line is valid against the
    // schema that is installed beside the docs.
    void jsonLines()
    {
        TFiles files;
        const QString good = files.Write(QStringLiteral("good.ls"), kSolvable);
        const QString faulty = files.Write(QStringLiteral("faulty.ls"), "s 0 45 a\nr 30\n# n2 1\n");
        const QString warned = files.Write(QStringLiteral("warned.ls"), kWarned);
        const QString unsolvable = files.Write(QStringLiteral("unsolvable.ls"), kUnsolvable);
        const QString missing = files.Dir.filePath(QStringLiteral("missing.ls"));
        const QString level =
            QStringLiteral(TESTS_DATA_DIR "/../../resources/course/15-trig.ls");  // a trigger's formula
        const TRun r = Check({QStringLiteral("--json-lines"), QStringLiteral("--solve"), good, faulty, missing, warned,
                              unsolvable, level});
        QCOMPARE(r.Code, 2);  // the worst: a file that cannot be read
        const QStringList raw = r.Out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(raw.size(), 6);
        QVERIFY(r.Out.endsWith(u'\n'));
        const QList<QJsonObject> o = Lines(r.Out);
        const QStringList order{good, faulty, missing, warned, unsolvable, level};
        for (int i = 0; i < o.size(); ++i) {
            QCOMPARE(o[i].value(u"file").toString(), order[i]);
            QCOMPARE(o[i].value(u"format").toInt(), 1);
        }
        QVERIFY(o[0].value(u"error").isNull());
        QCOMPARE(o[0].value(u"solution").toArray().size(), 1);
        QCOMPARE(o[0].value(u"terminals").toArray().last()[u"formula"].toString(), QStringLiteral("!s1"));
        const QJsonObject schemeError = o[1].value(u"error").toObject();
        QCOMPARE(schemeError.value(u"kind").toString(), QStringLiteral("scheme"));
        QCOMPARE(schemeError.value(u"line").toInt(), 3);
        const QJsonObject readError = o[2].value(u"error").toObject();
        QCOMPARE(readError.value(u"kind").toString(), QStringLiteral("read"));
        QVERIFY(readError.value(u"message").toString().contains(QStringLiteral("missing.ls")));
        QCOMPARE(o[2].keys(), (QStringList{QStringLiteral("error"), QStringLiteral("file"), QStringLiteral("format")}));
        QCOMPARE(o[3].value(u"warnings").toArray().size(), 1);
        QVERIFY(o[4].value(u"solution").isNull());
        QCOMPARE(o[4].value(u"search")[u"outcome"].toString(), QStringLiteral("unsolvable"));

        const QString invalid = Validate(raw.join(u'\n'));
        QVERIFY2(invalid.isEmpty(), qPrintable(invalid));
        // The schema holds the reports to their keys: one left out, or one of a wrong type, fails.
        QJsonObject noFormula = o[0];
        QJsonArray terminals = noFormula[u"terminals"].toArray();
        QJsonObject t = terminals[0].toObject();
        t.remove(u"formula");
        terminals[0] = t;
        noFormula[u"terminals"] = terminals;
        QJsonObject badKind = o[2];
        badKind[u"error"] = QJsonObject{{"kind", "lost"}, {"line", QJsonValue()}, {"message", "x"}};
        for (const QJsonObject& wrong : {noFormula, badKind})
            QVERIFY(!Validate(QString::fromUtf8(QJsonDocument(wrong).toJson(QJsonDocument::Compact))).isEmpty());

        // Every key the tool writes is named in --help, the man page and the README.
        QSet<QString> keys;
        const std::function<void(const QJsonValue&)> collect = [&](const QJsonValue& v) {
            if (v.isObject()) {
                const QJsonObject object = v.toObject();
                for (auto it = object.begin(); it != object.end(); ++it) {
                    keys.insert(it.key());
                    collect(it.value());
                }
            } else if (v.isArray()) {
                for (const QJsonValue item : v.toArray())
                    collect(item);
            }
        };
        for (const QJsonObject& report : o)
            collect(report);
        QVERIFY(keys.contains(QStringLiteral("extension")) && keys.contains(QStringLiteral("kind")));
        const QString help = Check({QStringLiteral("--help")}).Out;
        QFile page(QStringLiteral(TESTS_DATA_DIR "/../../data/man/ventilon-check.1")),
            readme(QStringLiteral(TESTS_DATA_DIR "/../../README.md"));
        QVERIFY(page.open(QIODevice::ReadOnly) && readme.open(QIODevice::ReadOnly));
        const QString man = QString::fromUtf8(page.readAll()).remove(u'\\'), doc = QString::fromUtf8(readme.readAll());
        for (const QString& key : std::as_const(keys)) {
            const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(key));
            QVERIFY2(help.contains(word), qPrintable(key + QStringLiteral(" is not in --help")));
            QVERIFY2(man.contains(word), qPrintable(key + QStringLiteral(" is not in the man page")));
            QVERIFY2(doc.contains(word), qPrintable(key + QStringLiteral(" is not in the README")));
        }

        // Standard input is a file like the others; a lone unreadable file still gives its line.
        const TRun lone = Check({QStringLiteral("--json-lines"), missing});
        QCOMPARE(lone.Code, 2);
        QCOMPARE(Lines(lone.Out).size(), 1);
        QVERIFY(Validate(lone.Out.trimmed()).isEmpty());
    }

    void exitCodes_data()
    {
        QTest::addColumn<QByteArray>("scheme");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("says");  // on standard error, after "FILE:"
        const QStringList solve{QStringLiteral("--solve")},
            fail{QStringLiteral("--solve"), QStringLiteral("--fail-unsolvable")};
        QTest::newRow("unsolvable passes") << QByteArray(kUnsolvable) << solve << 0 << QString();
        QTest::newRow("unsolvable fails") << QByteArray(kUnsolvable) << fail << 3 << QString();
        QTest::newRow("solvable passes") << QByteArray(kSolvable) << fail << 0 << QString();
        QFile level1(QStringLiteral(TESTS_DATA_DIR "/../../resources/levels/RLEVEL1.ls"));
        QVERIFY(level1.open(QIODevice::ReadOnly));
        QTest::newRow("search given up fails")
            << level1.readAll() << fail + QStringList{QStringLiteral("--max-states"), QStringLiteral("1")} << 3
            << QString();
        QTest::newRow("warning passes") << QByteArray(kWarned) << QStringList() << 0
                                        << QStringLiteral("5: предупреждение: терминал 't1'");
        QTest::newRow("warning fails with --werror") << QByteArray(kWarned) << QStringList{QStringLiteral("--werror")}
                                                     << 1 << QStringLiteral("5: ошибка: терминал 't1'");
        QTest::newRow("empty file") << QByteArray() << QStringList() << 0
                                    << QStringLiteral("1: предупреждение: схема пуста");
        QTest::newRow("empty file fails with --werror")
            << QByteArray() << QStringList{QStringLiteral("--werror")} << 1 << QStringLiteral("1: ошибка: схема пуста");
        QTest::newRow("error is tagged") << QByteArray("s 0 45 a\nr 30\n# n2 1\n") << QStringList() << 1
                                         << QStringLiteral("3: ошибка: Не найден элемент с именем 'n2'");
        QTest::newRow("a scheme error outranks nothing")
            << QByteArray("s 0 45 a\nr 30\n# n2 1\n") << fail << 1 << QStringLiteral("3: ошибка:");
    }

    void exitCodes()
    {
        QFETCH(QByteArray, scheme);
        QFETCH(QStringList, options);
        QFETCH(int, code);
        QFETCH(QString, says);
        TFiles files;
        const QString file = files.Write(QStringLiteral("s.ls"), scheme);
        const TRun r = Check(options + QStringList{file});
        QCOMPARE(r.Code, code);
        if (says.isEmpty())
            QVERIFY2(!r.Err.contains(file + u':'), qPrintable(r.Err));
        else
            QVERIFY2(r.Err.startsWith(file + u':' + says), qPrintable(r.Err));
        // The JSON reports the same, and exits the same.
        const TRun j = Check(QStringList{QStringLiteral("--json-lines")} + options + QStringList{file});
        QCOMPARE(j.Code, code);
        QCOMPARE(Lines(j.Out).size(), 1);
    }

    // In English the tags are the GNU ones.
    void englishTags()
    {
        TFiles files;
        const QString warned = files.Write(QStringLiteral("w.ls"), kWarned);
        const QString faulty = files.Write(QStringLiteral("f.ls"), "s 0 45 a\nr 30\n# n2 1\n");
        const QStringList en{QStringLiteral("LANGUAGE=en")};
        QVERIFY2(Check({warned}, en).Err.startsWith(warned + QStringLiteral(":5: warning: terminal 't1'")),
                 qPrintable(Check({warned}, en).Err));
        QVERIFY(Check({QStringLiteral("--werror"), warned}, en).Err.startsWith(warned + QStringLiteral(":5: error: ")));
        QVERIFY(Check({faulty}, en).Err.startsWith(faulty + QStringLiteral(":3: error: ")));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        const QString level = QStringLiteral(TESTS_DATA_DIR "/../../resources/levels/RLEVEL1.ls");
        QTest::newRow("fail-unsolvable without solve")
            << QStringList{QStringLiteral("--fail-unsolvable"), level}
            << QStringLiteral("--fail-unsolvable используется только с --solve");
        QTest::newRow("both JSON outputs")
            << QStringList{QStringLiteral("--json"), QStringLiteral("--json-lines"), level}
            << QStringLiteral("--json и --json-lines вместе");
        QTest::newRow("generator choice without generate")
            << QStringList{QStringLiteral("--seed"), QStringLiteral("3"), level}
            << QStringLiteral("--seed используется только с --generate");
        QTest::newRow("generate with a file")
            << QStringList{QStringLiteral("--generate"), level} << QStringLiteral("--generate не принимает файлов");
        QTest::newRow("generate with json") << QStringList{QStringLiteral("--generate"), QStringLiteral("--json")}
                                            << QStringLiteral("--json не используется с --generate");
        QTest::newRow("unknown kind") << QStringList{QStringLiteral("--generate"), QStringLiteral("--kinds"),
                                                     QStringLiteral("not,nand")}
                                      << QStringLiteral("Неизвестный вид элемента: 'nand'");
        QTest::newRow("no kind lights the top platform")
            << QStringList{QStringLiteral("--generate"), QStringLiteral("--kinds"), QStringLiteral("and,or")}
            << QStringLiteral("Нужен хотя бы один из видов not, imp, eq");
        QTest::newRow("too many switches")
            << QStringList{QStringLiteral("--generate"), QStringLiteral("--switches"), QStringLiteral("9")}
            << QStringLiteral("для --switches нужно число от 3 до 8");
        QTest::newRow("range upside down")
            << QStringList{QStringLiteral("--generate"), QStringLiteral("--moves"), QStringLiteral("8-4")}
            << QStringLiteral("Неверный диапазон длины решения: 8-4");
        QTest::newRow("range not a range")
            << QStringList{QStringLiteral("--generate"), QStringLiteral("--moves"), QStringLiteral("many")}
            << QStringLiteral("для --moves нужна длина решения A-B");
        QTest::newRow("seed not a number")
            << QStringList{QStringLiteral("--generate"), QStringLiteral("--seed"), QStringLiteral("-1")}
            << QStringLiteral("для --seed нужно целое число");
        QTest::newRow("seeds past the last") << QStringList{QStringLiteral("--generate"),
                                                            QStringLiteral("--seed"),
                                                            QStringLiteral("4294967295"),
                                                            QStringLiteral("--count"),
                                                            QStringLiteral("2"),
                                                            QStringLiteral("--output"),
                                                            QStringLiteral("/nonexistent/{seed}.ls")}
                                             << QStringLiteral("зёрна --seed и дальше по --count");
        QTest::newRow("many levels into one file")
            << QStringList{QStringLiteral("--generate"), QStringLiteral("--count"), QStringLiteral("2"),
                           QStringLiteral("--output"), QStringLiteral("one.ls")}
            << QStringLiteral("с --count больше 1 в --output нужно {seed} или папка");
    }

    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        const TRun r = Check(args);
        QCOMPARE(r.Code, 2);
        QVERIFY2(r.Err.startsWith(QStringLiteral("ventilon-check: ") + says), qPrintable(r.Err));
        QVERIFY(r.Out.isEmpty());
    }

    // Levels for a class: one file per seed in a row, each opening with its seed and shortest
    // solution, loading without a warning and solved in the range asked for; the same seed
    // gives the same file, and a file already there is never replaced.
    void generate()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("class"));
        QVERIFY(QDir().mkpath(folder));
        const QStringList choices{QStringLiteral("--seed"),  QStringLiteral("41"),      QStringLiteral("--switches"),
                                  QStringLiteral("6"),       QStringLiteral("--kinds"), QStringLiteral("not,and,fsum"),
                                  QStringLiteral("--moves"), QStringLiteral("5-9")};
        const TRun r =
            Check(QStringList{QStringLiteral("--generate")} + choices +
                  QStringList{QStringLiteral("--count"), QStringLiteral("3"), QStringLiteral("--output"), folder});
        QCOMPARE(r.Code, 0);
        QStringList files;
        for (quint32 seed = 41; seed <= 43; ++seed)
            files << QDir(folder).filePath(QStringLiteral("level-%1.ls").arg(seed));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 3);
        QCOMPARE(r.Out.split(u'\n', Qt::SkipEmptyParts).size(), 3);

        for (int i = 0; i < files.size(); ++i) {
            QString text;
            QVERIFY2(platform::ReadTextFile(files[i], text), qPrintable(files[i]));
            const QStringList lines = platform::SplitLines(text);
            const QRegularExpressionMatch head =
                QRegularExpression(QStringLiteral("^; seed (\\d+), shortest solution (\\d+) clicks"))
                    .match(lines.first());
            QVERIFY2(head.hasMatch(), qPrintable(lines.first()));
            QCOMPARE(head.captured(1).toUInt(), 41u + quint32(i));
            const int moves = head.captured(2).toInt();
            QVERIFY(moves >= 5 && moves <= 9);
            // As the designer would open it: a scheme that loads as the game loads it.
            TLogSchemeModel model;
            schemecheck::ApplyGameSettings(model);
            QVERIFY(schemecheck::LoadLikeGame(model, lines).Ok);
            QCOMPARE(schemecheck::SwitchCount(model), 6);

            const TRun checked = Check({QStringLiteral("--json-lines"), QStringLiteral("--werror"),
                                        QStringLiteral("--solve"), QStringLiteral("--fail-unsolvable"), files[i]});
            QCOMPARE(checked.Code, 0);
            QVERIFY2(checked.Err.isEmpty(), qPrintable(checked.Err));
            const QJsonObject report = Lines(checked.Out).first();
            QCOMPARE(report.value(u"solution").toArray().size(), moves);
        }

        // Again into another folder: the same bytes. Into the first: nothing replaced.
        const QString again = dir.filePath(QStringLiteral("again-{seed}.ls"));
        QCOMPARE(
            Check(QStringList{QStringLiteral("--generate")} + choices + QStringList{QStringLiteral("--output"), again})
                .Code,
            0);
        QFile a(files[0]), b(dir.filePath(QStringLiteral("again-41.ls")));
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        const QByteArray bytes = a.readAll();
        QCOMPARE(b.readAll(), bytes);
        QVERIFY(bytes.contains("\r\n"));
        a.close();
        QVERIFY(QFile::resize(files[1], 10));
        const TRun refused =
            Check(QStringList{QStringLiteral("--generate")} + choices +
                  QStringList{QStringLiteral("--count"), QStringLiteral("3"), QStringLiteral("--output"), folder});
        QCOMPARE(refused.Code, 2);
        QVERIFY2(refused.Err.contains(QStringLiteral("уже есть")), qPrintable(refused.Err));
        QCOMPARE(QFileInfo(files[1]).size(), 10);
    }
};

VENTILON_TEST(TestCheckCi)
#include "tst_checkci.moc"
