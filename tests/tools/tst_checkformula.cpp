// The terminals' formulas in ventilon-check's JSON, read back as an outside checker would.
#include "testmain.h"

#include "gates/formula.h"
#include "scheme/levels.h"
#include "scheme/schemecheck.h"
#include "scheme/schememodel.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

QJsonObject CheckJson(const QStringList& args)
{
    QProcess p;
    p.setProgram(QStringLiteral(TESTS_BIN_DIR "/src/tools/ventilon-check/ventilon-check"));
    p.setArguments(args);
    p.start();
    if (!p.waitForStarted() || !p.waitForFinished(60000)) {
        qWarning("ventilon-check did not run to its end");
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

std::optional<bool> Evaluate(const QString& text, const QHash<QString, bool>& values)
{
    logformula::TFormula f;
    const int root = logformula::Parse(text, f);
    if (root < 0)
        return std::nullopt;
    return f.Evaluate(root, [&](const QString& name) -> std::optional<bool> {
        const auto v = values.constFind(name);
        return v == values.constEnd() ? std::nullopt : std::optional<bool>(*v);
    });
}

}  // namespace

class TestCheckFormula : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void builtInLevels_data()
    {
        QTest::addColumn<int>("level");
        for (int n = 1; n <= levels::LevelCount; ++n)
            QTest::newRow(qPrintable(QStringLiteral("level %1").arg(n))) << n;
    }

    // Each named terminal's formula from the tool is the terminal's value for every setting of
    // the switches: as the tool itself reports it at the start and after every switch is
    // clicked, and as the scheme computes it for all the rest.
    void builtInLevels()
    {
        QFETCH(int, level);
        const QString path = QStringLiteral(TESTS_DATA_DIR "/../../resources/levels/RLEVEL%1.ls").arg(level);
        const QJsonObject start = CheckJson({QStringLiteral("--json"), path});
        QVERIFY2(start.value(u"error").isNull(), "the level does not load");
        QStringList clickAll;
        for (const QJsonValue s : start.value(u"sources").toArray())
            if (!s[u"name"].toString().isEmpty())
                clickAll << QStringLiteral("--click") << s[u"name"].toString();
        const QJsonObject clicked = CheckJson(QStringList{QStringLiteral("--json")} + clickAll + QStringList{path});

        QHash<int, QString> formulas;
        for (const QJsonObject* run : {&start, &clicked}) {
            const QJsonObject& report = *run;
            QHash<QString, bool> values;
            for (const QJsonValue s : report.value(u"sources").toArray())
                if (!s[u"name"].toString().isEmpty())
                    values.insert(s[u"name"].toString(), s[u"value"].toBool());
            const QJsonArray terminals = report.value(u"terminals").toArray();
            QVERIFY(!terminals.isEmpty());
            for (int t = 0; t < terminals.size(); ++t) {
                const QJsonObject terminal = terminals[t].toObject();
                QVERIFY2(terminal.contains(u"formula"), "every terminal has the key");
                if (terminal[u"name"].toString().isEmpty())
                    continue;
                const QString text = terminal[u"formula"].toString();
                QVERIFY2(!text.isEmpty(), qPrintable(terminal[u"name"].toString()));
                const auto value = Evaluate(text, values);
                QVERIFY2(value.has_value(), qPrintable(text));
                QCOMPARE(*value, terminal[u"value"].toBool());
                // Without triggers, clicks change values, never formulas.
                if (run == &start)
                    formulas.insert(t, text);
                else
                    QCOMPARE(text, formulas.value(t));
            }
        }

        TLogSchemeModel m;
        schemecheck::ApplyGameSettings(m);
        m.SetScheme(levels::LevelLines(level));
        std::vector<int> switches;
        for (int k = 0; k < int(m.Sources().size()); ++k)
            if (!m.Sources()[size_t(k)].Name.trimmed().isEmpty())
                switches.push_back(k);
        QVERIFY(switches.size() <= 12);
        for (quint32 setting = 0; setting < (1u << switches.size()); ++setting) {
            QHash<QString, bool> values;
            for (size_t i = 0; i < switches.size(); ++i) {
                const bool on = (setting >> i) & 1u;
                m.SetInputs(switches[i], on);
                values.insert(m.Sources()[size_t(switches[i])].Name.trimmed(), on);
            }
            for (auto it = formulas.cbegin(); it != formulas.cend(); ++it)
                QCOMPARE(Evaluate(*it, values), std::optional<bool>(m.Outputs(it.key())));
        }
    }

    // A terminal whose chain runs through a gate of unknown kind has no formula: null, not text.
    void noFormulaIsNull()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("u.ls"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("s 0 45 a\nr 30\n@ g nto\nr 275\nt x\ns 0 110 b\nr 345\nt y\n");
        f.close();
        const QJsonArray terminals = CheckJson({QStringLiteral("--json"), file}).value(u"terminals").toArray();
        QHash<QString, QJsonValue> byName;
        for (const QJsonValue t : terminals)
            byName.insert(t[u"name"].toString(), t[u"formula"]);
        QVERIFY(byName.value(QStringLiteral("x")).isNull());
        QCOMPARE(byName.value(QStringLiteral("y")).toString(), QStringLiteral("b"));
    }
};

VENTILON_TEST(TestCheckFormula)
#include "tst_checkformula.moc"
