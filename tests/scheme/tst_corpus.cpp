// Walks the scheme corpus: every file beside its expected result, and every input the fuzzer ever
// found troublesome.
#include "testmain.h"

#include "platform/codec.h"
#include "scheme/logscheme.h"
#include "scheme/schemecheck.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

QString SchemesDir()
{
    return QStringLiteral(TESTS_DATA_DIR "/schemes");
}

QStringList ReadLines(const QString& path)
{
    QString text;
    if (!platform::ReadTextFile(path, text))
        qFatal("cannot read %s", qPrintable(path));
    return platform::SplitLines(text);
}

QString Show(const QJsonValue& v)
{
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// The expected value is a subset of the actual one: objects need only the members they name,
// arrays must match element by element.
bool Matches(const QJsonValue& expected, const QJsonValue& actual, const QString& path, QString& why)
{
    if (expected.isObject()) {
        if (!actual.isObject()) {
            why = path + QStringLiteral(": expected an object, got ") + Show(actual);
            return false;
        }
        const QJsonObject e = expected.toObject(), a = actual.toObject();
        for (auto it = e.begin(); it != e.end(); ++it) {
            if (it.key() == u"clicks")
                continue;
            if (!a.contains(it.key())) {
                why = path + QStringLiteral(".") + it.key() + QStringLiteral(" missing");
                return false;
            }
            if (!Matches(it.value(), a.value(it.key()), path + QStringLiteral(".") + it.key(), why))
                return false;
        }
        return true;
    }
    if (expected.isArray()) {
        const QJsonArray e = expected.toArray(), a = actual.toArray();
        if (!actual.isArray() || e.size() != a.size()) {
            why = path + QStringLiteral(": expected ") + Show(expected) + QStringLiteral("\n   got ") + Show(actual);
            return false;
        }
        for (qsizetype i = 0; i < e.size(); ++i)
            if (!Matches(e[i], a[i], path + QStringLiteral("[%1]").arg(i), why))
                return false;
        return true;
    }
    if (expected != actual) {
        why = path + QStringLiteral(": expected ") + Show(expected) + QStringLiteral(", got ") + Show(actual);
        return false;
    }
    return true;
}

}  // namespace

class TestSchemeCorpus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void corpus_data()
    {
        QTest::addColumn<QString>("file");
        const QStringList files = QDir(SchemesDir()).entryList({QStringLiteral("*.ls")}, QDir::Files, QDir::Name);
        QVERIFY(!files.isEmpty());
        for (const QString& f : files)
            QTest::newRow(qPrintable(f)) << f;
    }

    // Files named ...Error.ls must be rejected; the .json beside a file holds what the load must give.
    void corpus()
    {
        QFETCH(QString, file);
        // Drawn like the game's panel: drawing rejects some schemes that build.
        TgwLogScheme panel;
        panel.resize(341, 383);
        TLogSchemeModel& model = panel.Model();
        schemecheck::ApplyGameSettings(model);
        schemecheck::TLoadResult r = schemecheck::LoadLikeGame(model, ReadLines(SchemesDir() + u'/' + file));
        const bool mustFail = file.endsWith(QStringLiteral("Error.ls"));
        QVERIFY2(r.Ok != mustFail, qPrintable(r.Ok ? QStringLiteral("accepted") : r.Message));

        QFile json(SchemesDir() + u'/' + file.chopped(3) + QStringLiteral(".json"));
        QVERIFY2(json.open(QIODevice::ReadOnly), "every corpus file has its expected result");
        QJsonParseError perr;
        const QJsonDocument doc = QJsonDocument::fromJson(json.readAll(), &perr);
        QVERIFY2(doc.isObject(), qPrintable(perr.errorString()));
        const QJsonObject expected = doc.object();
        for (const QJsonValue click : expected.value(u"clicks").toArray())
            QVERIFY2(schemecheck::Click(model, click.toString(), r), qPrintable(click.toString()));

        QString why;
        QVERIFY2(Matches(expected, schemecheck::Report(model, r), QStringLiteral("result"), why), qPrintable(why));
    }

    void fuzzFindings_data()
    {
        QTest::addColumn<QString>("file");
        const QDir dir(SchemesDir() + QStringLiteral("/fuzz"));
        const QStringList files = dir.entryList(QDir::Files, QDir::Name);
        if (files.isEmpty())
            QTest::newRow("none") << QString();
        for (const QString& f : files)
            QTest::newRow(qPrintable(f)) << dir.filePath(f);
    }

    // Inputs that once crashed or hung loading or drawing: each must end with a result or a clear
    // error, and the panel must draw whatever the load left.
    void fuzzFindings()
    {
        QFETCH(QString, file);
        if (file.isEmpty())
            QSKIP("no findings kept");
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        TgwLogScheme panel;
        panel.resize(341, 383);
        schemecheck::ApplyGameSettings(panel.Model());
        const schemecheck::TLoadResult r =
            schemecheck::LoadLikeGame(panel.Model(), platform::SplitLines(platform::FromCp1251(f.readAll())));
        QVERIFY(r.Ok || !r.Message.isEmpty());
        schemecheck::Report(panel.Model(), r);
        QVERIFY(!panel.grab().isNull());
    }
};

VENTILON_TEST(TestSchemeCorpus)
#include "tst_corpus.moc"
