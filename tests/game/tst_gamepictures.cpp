// The game's pictures come from the resources at the sizes its geometry is laid out with; a
// missing or misnamed one would otherwise show as a flat stand-in.
#include "platform/errors.h"
#include "platform/resourcebitmap.h"
#include "testmain.h"

#include <QImage>
#include <QTest>

class TstGamePictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyPictureInResources_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& name : platform::KnownBitmapNames())
            QTest::newRow(qPrintable(name)) << name;
    }

    void everyPictureInResources()
    {
        QFETCH(QString, name);
        const QImage image(QStringLiteral(":/bitmaps/") + name);
        QVERIFY2(!image.isNull(), "not in the resources");
        QCOMPARE(image.size(), platform::KnownBitmapSize(name));
    }

    void namesAsTheGameAsksForThem()
    {
        // The game asks by lower-case name; a picture is found whatever the case.
        QCOMPARE(platform::LoadResourceBitmap("r1b").size(), QSize(33, 26));
        QCOMPARE(platform::LoadResourceBitmap("R10").size(), QSize(40, 27));
        QVERIFY_THROWS_EXCEPTION(EVentilonError, platform::LoadResourceBitmap("RNOSUCH"));
    }
};

VENTILON_TEST(TstGamePictures)
#include "tst_gamepictures.moc"
