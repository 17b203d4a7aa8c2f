// The tool's piecewise JSON writer: the very bytes Qt's indented document gives, as the reports
// always were.
#include "jsonout.h"
#include "testmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cstdio>

Q_DECLARE_METATYPE(QJsonValue)

namespace {

QByteArray Written(const QJsonValue& v)
{
    std::FILE* f = std::tmpfile();
    if (!f)
        qFatal("no temporary file");
    const bool ok = checktool::WriteIndentedJson(f, v);
    QByteArray bytes;
    std::rewind(f);
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
        bytes.append(chunk, qsizetype(n));
    std::fclose(f);
    return ok ? bytes : QByteArray("<write failed>");
}

}  // namespace

class TestJsonOut : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void likeQt_data()
    {
        QTest::addColumn<QJsonValue>("value");
        const QJsonObject gate{{"name", "g1"}, {"left", 29}, {"in", "01"}, {"ratio", 0.25}, {"on", true}};
        const QJsonObject report{{"error", QJsonValue::Null},
                                 {"counts", QJsonObject{{"gates", 2}, {"sources", 0}}},
                                 {"map", QJsonArray{QJsonArray{0, "s 0 45 \"a\"\t\\"}, QJsonArray{3, "t Ключ"}}},
                                 {"gates", QJsonArray{gate, QJsonObject{}, QJsonArray{}}},
                                 {"joints", QJsonArray{}},
                                 {"game", QJsonObject{{"deep", QJsonObject{{"deeper", QJsonArray{1, 2}}}}}},
                                 {"file", "a\u0001b.ls"},
                                 {"empty", QJsonObject{}},
                                 {"big", 1e300},
                                 {"negative", -7}};
        QTest::newRow("a report") << QJsonValue(report);
        QTest::newRow("reports of several files") << QJsonValue(QJsonArray{report, report, QJsonObject{}});
        QTest::newRow("an empty report") << QJsonValue(QJsonObject{});
        QTest::newRow("no reports") << QJsonValue(QJsonArray{});
    }

    void likeQt()
    {
        QFETCH(QJsonValue, value);
        const QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
        QCOMPARE(Written(value), doc.toJson(QJsonDocument::Indented));
    }
};

VENTILON_TEST(TestJsonOut)
#include "tst_jsonout.moc"
