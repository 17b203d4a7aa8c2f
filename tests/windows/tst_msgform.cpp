// The notice window and the end-of-game window.
#include "platform/resourcebitmap.h"
#include "testmain.h"
#include "windows/finishform.h"
#include "windows/msgform.h"

#include <QTest>

namespace {

QList<QImage> LevelPictures()
{
    QList<QImage> p{QImage()};
    for (int n = 1; n <= 10; ++n)
        p << platform::LoadResourceBitmap(QStringLiteral("R%1B").arg(n));
    return p;
}

QPoint CentreOf(const QWidget& w)
{
    return w.frameGeometry().center();
}

}  // namespace

class TstMsgForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        FOwner = std::make_unique<QWidget>();
        FOwner->setGeometry(120, 90, 600, 460);
        FOwner->show();
    }
    void cleanup() { FOwner.reset(); }

    void levelMessage()
    {
        TMsgForm f(FOwner.get());
        const QList<QImage> pictures = LevelPictures();
        f.SetLevelDigitBitmaps(pictures);
        f.ShowLevelMessage(4);
        QVERIFY(f.isVisible());
        QCOMPARE(f.size(), QSize(224, 60));
        QVERIFY(f.LevelImage().isVisible());
        QCOMPARE(f.LevelImage().geometry(), QRect(147, 17, 33, 26));
        QCOMPARE(f.LevelImage().pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 pictures[4].convertToFormat(QImage::Format_RGB32));
        QCOMPARE(f.Timer1().interval(), 1000);
        QVERIFY(f.Timer1().isActive());
        QVERIFY((CentreOf(f) - CentreOf(*FOwner)).manhattanLength() <= 2);
        f.Timer1Timer();
        QVERIFY(!f.isVisible());
        QVERIFY(!f.Timer1().isActive());
    }

    void crashMessage()
    {
        TMsgForm f(FOwner.get());
        f.ShowCrashMessage();
        QCOMPARE(f.size(), QSize(254, 60));
        QVERIFY(!f.LevelImage().isVisible());
        QCOMPARE(f.Timer1().interval(), 2000);
        QCOMPARE(f.Image1().pixmap().size(), QSize(254, 60));
    }

    // A second notice while one shows swaps plate and interval; it fits the new plate about the
    // same centre (nothing cut off, no empty strip) and stays where it was.
    void messageWhileShown()
    {
        TMsgForm f(FOwner.get());
        f.SetLevelDigitBitmaps(LevelPictures());
        f.ShowLevelMessage(2);
        const QRect before = f.geometry();
        FOwner->move(300, 200);
        f.ShowCrashMessage();
        QCOMPARE(f.size(), QSize(254, 60));
        QCOMPARE(f.geometry().center(), before.center());
        QCOMPARE(f.Timer1().interval(), 2000);
        QVERIFY(f.Timer1().isActive());
        QCOMPARE(f.Image1().pixmap().width(), 254);
        f.ShowLevelMessage(3);
        QCOMPARE(f.geometry(), before);
        QVERIFY(f.LevelImage().isVisible());
        f.Timer1Timer();
        // Shown again, it follows the window that moved.
        f.ShowLevelMessage(3);
        QCOMPARE(f.width(), 224);
        QVERIFY((CentreOf(f) - CentreOf(*FOwner)).manhattanLength() <= 2);
    }

    void finishWindow_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter plays again") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("Escape leaves") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }

    void finishWindow()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        TFinishForm f(FOwner.get());
        f.show();
        QCOMPARE(f.size(), QSize(224, 96));
        QCOMPARE(f.NewBtn().geometry(), QRect(31, 61, 75, 25));
        QCOMPARE(f.ExitBtn().geometry(), QRect(119, 61, 75, 25));
        QCOMPARE(f.NewBtn().text(), QString("Ещё раз!"));
        QCOMPARE(f.ExitBtn().text(), QString("Выход"));
        QVERIFY((CentreOf(f) - CentreOf(*FOwner)).manhattanLength() <= 2);
        QTest::keyClick(&f, Qt::Key(key));
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), result);
    }

    void finishWindowButtons()
    {
        TFinishForm f(FOwner.get());
        f.show();
        QTest::mouseClick(&f.ExitBtn(), Qt::LeftButton);
        QCOMPARE(f.result(), int(QDialog::Rejected));
        f.show();
        QTest::mouseClick(&f.NewBtn(), Qt::LeftButton);
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

private:
    std::unique_ptr<QWidget> FOwner;
};

VENTILON_TEST(TstMsgForm)
#include "tst_msgform.moc"
