// The programs speak one language at a time, the interface language: their help, their usage
// errors and the solver's answer, with no Russian heading over English text or the reverse.
#include "support/process.h"
#include "testmain.h"

#include "gates/logkinds.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

const QString kScheme = QStringLiteral(TESTS_DATA_DIR "/schemes/level2.ls");

testsupport::TProcessRun RunIn(const QString& language, const QString& program, const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("LC_MESSAGES");
    env.insert("LANGUAGE", language);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return testsupport::RunProgram(program, args, {.Env = env});
}

// The names the JSON output is made of (its keys and the words of its values, from its schema)
// and the scheme language's gate kinds: the help names them as they are written.
QStringList Names()
{
    static const QStringList names = [] {
        QSet<QString> found;
        for (const TLogKind& k : LogKinds())
            found.insert(k.Keyword);
        QFile f(QStringLiteral(TESTS_DATA_DIR "/../../data/ventilon-check-json-lines.schema.json"));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("the JSON Schema is missing");
        const std::function<void(const QJsonValue&)> walk = [&](const QJsonValue& v) {
            if (v.isString() && QRegularExpression(QStringLiteral("^[a-z_]+$")).match(v.toString()).hasMatch())
                found.insert(v.toString());
            if (v.isArray())
                for (const QJsonValue item : v.toArray())
                    walk(item);
            if (v.isObject()) {
                const QJsonObject o = v.toObject();
                for (auto it = o.begin(); it != o.end(); ++it)
                    if (it.key() != u"description" && it.key() != u"title") {
                        found.insert(it.key());
                        walk(it.value());
                    }
            }
        };
        walk(QJsonDocument::fromJson(f.readAll()).object());
        QStringList list(found.begin(), found.end());
        // Longest first, so crystal_level goes before level.
        std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return list;
    }();
    return names;
}

// Words of the other language left once the names that stay as they are (options, file names,
// encodings, formats, the program's names, the JSON output's names) are taken out.
QStringList Foreign(QString text, bool english)
{
    text.remove(QRegularExpression(QStringLiteral("(^|\\s)--?[a-z][a-z-]*")));
    text.remove(QRegularExpression(QStringLiteral("\\S*/\\S*|\\S*\\.ls\\b")));
    for (const char* kept :
         {"ventilon-check", "ventilon", "Windows-1251", "UTF-8", "JSON", "PNG", "RS", "{seed}", "fsum", "all"})
        text.remove(QLatin1String(kept));
    if (!english)
        for (const QString& name : Names())
            text.remove(QRegularExpression(QStringLiteral("\\b%1\\b").arg(name)));
    const QRegularExpression word(english ? QStringLiteral("[А-Яа-яЁё]+") : QStringLiteral("[A-Za-z]{2,}"));
    QStringList found;
    for (auto it = word.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

}  // namespace

class TestOneLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneLanguage_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        const QString check = testsupport::kVentilonCheck;
        QTest::newRow("ventilon --help") << testsupport::kVentilon << QStringList{"--help"};
        QTest::newRow("ventilon-check --help") << check << QStringList{"--help"};
        QTest::newRow("no file") << check << QStringList{};
        QTest::newRow("unknown option") << check << QStringList{"--fast", kScheme};
        QTest::newRow("unknown switch") << check << QStringList{"--click", "s9", kScheme};
        QTest::newRow("missing file") << check << QStringList{"/nonexistent/x.ls"};
        QTest::newRow("solution") << check << QStringList{"--solve", kScheme};
        QTest::newRow("search gave up") << check << QStringList{"--solve", "--max-states", "2", kScheme};
        QTest::newRow("picture not written") << check << QStringList{"--png", "/dev/full", kScheme};
    }
    void oneLanguage()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        for (const bool english : {false, true}) {
            const testsupport::TProcessRun r = RunIn(english ? "en" : "", program, args);
            QVERIFY2(r.Exited, qPrintable(r.Err));
            const QString said = r.Out + r.Err;
            QVERIFY(!said.trimmed().isEmpty());
            const QStringList foreign = Foreign(said, english);
            QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(' ') + "\n" + said));
        }
    }
};

VENTILON_TEST(TestOneLanguage)
#include "tst_onelanguage.moc"
