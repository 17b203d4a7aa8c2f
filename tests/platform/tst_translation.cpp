// The English translation as committed: complete, and every text keeps the placeholders the
// program fills in, so that no message loses a name or a number.
#include "testmain.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct TMessage {
    QString Context, Source, Translation;
    bool Finished = true;
};

std::vector<TMessage> ReadTs(const QString& path)
{
    std::vector<TMessage> list;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return list;
    QXmlStreamReader xml(&f);
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            list.push_back({context, {}, {}, true});
        } else if (xml.name() == QLatin1String("source") && !list.empty()) {
            list.back().Source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation") && !list.empty()) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            list.back().Finished = type != QLatin1String("unfinished") && type != QLatin1String("vanished") &&
                                   type != QLatin1String("obsolete");
            list.back().Translation = xml.readElementText();
        }
    }
    if (xml.hasError())
        list.clear();
    return list;
}

// %s, %d (the program's own formatting) and %1..%9 (Qt's), sorted.
QStringList Placeholders(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("%[sd1-9]"));
    QStringList found;
    for (auto it = re.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    found.sort();
    return found;
}

}  // namespace

class TestTranslation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyTextIsTranslatedWithItsPlaceholders()
    {
        const auto list = ReadTs(QStringLiteral(TESTS_DATA_DIR "/../../translations/ventilon_en.ts"));
        QVERIFY2(!list.empty(), "translations/ventilon_en.ts is missing or not valid XML");
        QStringList faults;
        for (const TMessage& m : list) {
            const QString where = m.Context + QStringLiteral(": ") + m.Source;
            if (!m.Finished || m.Translation.isEmpty())
                faults.append(QStringLiteral("unfinished: ") + where);
            else if (Placeholders(m.Source) != Placeholders(m.Translation))
                faults.append(QStringLiteral("placeholders differ: ") + where);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};
VENTILON_TEST(TestTranslation)

#include "tst_translation.moc"
