#include "platform/errors.h"
#include "platform/language.h"
#include "platform/resourcebitmap.h"
#include "testmain.h"

#include <QFile>
#include <QImage>
#include <QTest>

// The game's built-in pictures: every one must load by its resource name at the size the
// game's layout is computed from, and must be fully opaque, because the game copies them
// without a transparent colour.
class TestImages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadsAtItsSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        auto row = [](const QString& name, int w, int h) { QTest::newRow(qPrintable(name)) << name << QSize(w, h); };
        row("RBACK", 8, 8);
        row("RSWITCHOFF", 27, 28);
        row("RSWITCHON", 27, 28);
        row("RTUBE", 65, 36);
        row("RTUBSEG10", 10, 36);
        row("RTUBSEG5", 5, 36);
        row("RPILLOW", 45, 23);
        row("RDIAMOND", 30, 26);
        for (int k = 1; k <= 4; ++k)
            row(QStringLiteral("RDIACRASH%1").arg(k), 30, 26);
        for (int n = 0; n <= 9; ++n)
            row(QStringLiteral("R%1").arg(n), 20, 27);
        row("R10", 40, 27);
        for (int n = 1; n <= 10; ++n)
            row(QStringLiteral("R%1B").arg(n), 33, 26);
        row("RLEVEL", 102, 36);
        row("RSCORE", 65, 33);
        row("RJEMS", 145, 32);
        row("RLOGEL", 30, 48);
        row("RLEVLMSG", 224, 60);
        row("RERRMSG", 254, 60);
        row("RFINISH", 224, 97);
        row("RPICTURE", 599, 460);
        row("RPICEXIT", 102, 25);
        row("RPICEXITHOVER", 102, 25);
    }
    void loadsAtItsSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QImage img(QStringLiteral(":/bitmaps/") + name);
        QVERIFY2(!img.isNull(), qPrintable(name + " does not load"));
        QCOMPARE(img.size(), size);
        const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y)
            for (int x = 0; x < argb.width(); ++x)
                if (qAlpha(argb.pixel(x, y)) != 255)
                    QFAIL(qPrintable(QStringLiteral("%1 is not opaque at %2,%3").arg(name).arg(x).arg(y)));
    }

    // Decoded side by side, each picture is the one decoded alone, in the order asked, twice
    // over so that every thread has several; an unknown name fails the whole call.
    void manyLoadSideBySide()
    {
        const QStringList names = platform::KnownBitmapNames() + platform::KnownBitmapNames();
        const QList<QImage> pictures = platform::LoadResourceBitmaps(names);
        QCOMPARE(pictures.size(), names.size());
        for (qsizetype i = 0; i < names.size(); ++i)
            QVERIFY2(pictures[i] == platform::LoadResourceBitmap(names[i]), qPrintable(names[i]));
        QVERIFY_THROWS_EXCEPTION(EVentilonError,
                                 platform::LoadResourceBitmaps(names.mid(0, 9) + QStringList{"RNOSUCH"} + names));
        QVERIFY(platform::LoadResourceBitmaps({}).isEmpty());
    }

    // A level number is shown over the level plate at 147,17; its edges must be the plate's
    // own pixels there, or a frame would show around the number.
    void levelNumbersSitSeamlesslyOnThePlate()
    {
        const QImage plate = QImage(QStringLiteral(":/bitmaps/RLEVLMSG")).convertToFormat(QImage::Format_RGB32);
        for (int n = 1; n <= 10; ++n) {
            const QImage num = QImage(QStringLiteral(":/bitmaps/R%1B").arg(n)).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(num.size(), QSize(33, 26));
            for (int x = 0; x < 33; ++x)
                for (int y : {0, 25}) {
                    QCOMPARE(num.pixel(x, y), plate.pixel(147 + x, 17 + y));
                }
            for (int y = 0; y < 26; ++y)
                for (int x : {0, 32}) {
                    QCOMPARE(num.pixel(x, y), plate.pixel(147 + x, 17 + y));
                }
        }
    }

    // The pictures with words have an English set of the same sizes, which the game takes while
    // English is set up; the digits cut from the level plate fit the English plate as well.
    void englishPicturesWithWords()
    {
        const QStringList words{"RLEVEL",  "RSCORE",   "RJEMS",    "RLEVLMSG",     "RERRMSG",
                                "RFINISH", "RPICTURE", "RPICEXIT", "RPICEXITHOVER"};
        QVERIFY(platform::SetUpLanguage(platform::TLanguage::English));
        std::vector<QImage> english;
        for (const QString& name : words)
            english.push_back(platform::LoadResourceBitmap(name));
        const QImage plate = platform::LoadResourceBitmap("RLEVLMSG");
        platform::SetUpLanguage(platform::TLanguage::Russian);
        for (size_t k = 0; k < english.size(); ++k) {
            const QImage russian = platform::LoadResourceBitmap(words[k]);
            QVERIFY2(QFile::exists(":/bitmaps/en/" + words[k]), qPrintable(words[k]));
            QCOMPARE(english[k].size(), russian.size());
            QVERIFY2(english[k] != russian, qPrintable(words[k] + " is the Russian picture"));
        }
        const QImage russianPlate = platform::LoadResourceBitmap("RLEVLMSG");
        for (int y = 17; y < 17 + 26; ++y)
            for (int x = 147; x < 147 + 33; ++x)
                QCOMPARE(plate.pixel(x, y), russianPlate.pixel(x, y));
    }
};

VENTILON_TEST(TestImages)
#include "tst_images.moc"
