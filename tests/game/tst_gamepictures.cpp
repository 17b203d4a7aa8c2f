// The game asks for its pictures by name in any letter case; an unknown name is an error.
#include "platform/errors.h"
#include "platform/resourcebitmap.h"
#include "testmain.h"

#include <QImage>
#include <QTest>

class TstGamePictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
