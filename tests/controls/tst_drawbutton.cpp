#include "controls/drawbutton.h"
#include "support/pixels.h"
#include "support/testsupport.h"

#include "testmain.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

namespace {
// Every pixel tells where it came from, so a shifted drawing shows.
QImage Gradient(int w, int h, int blue)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 10, y * 20, blue));
    return img;
}

}  // namespace

class TstDrawButton : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void looks_data()
    {
        QTest::addColumn<bool>("withHover");
        QTest::addColumn<bool>("hover");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<int>("shownBlue");  // blue of the picture drawn, -1 for the pressed edges
        QTest::addColumn<int>("shift");
        QTest::newRow("normal") << true << false << false << 1 << 0;
        QTest::newRow("hover") << true << true << false << 2 << 0;
        QTest::newRow("hover without hover picture") << false << true << false << 1 << 0;
        QTest::newRow("pressed") << true << true << true << 2 << 2;
        QTest::newRow("pressed without hover picture") << false << true << true << 1 << 2;
        QTest::newRow("pressed but pointer gone") << true << false << true << 1 << 0;
    }
    void looks()
    {
        QFETCH(bool, withHover);
        QFETCH(bool, hover);
        QFETCH(bool, pressed);
        QFETCH(int, shownBlue);
        QFETCH(int, shift);
        QWidget parent;
        parent.resize(30, 20);
        TgwDrawButton b(&parent);
        b.SetPicture(Gradient(20, 10, 1));
        if (withHover)
            b.SetPictureHover(Gradient(20, 10, 2));
        if (hover)
            testsupport::SendMouse(&b, QEvent::Enter);
        if (pressed)
            testsupport::SendMouse(&b, QEvent::MouseButtonPress);
        QCOMPARE(b.Hover(), hover);
        const QImage shot = testsupport::OwnPicture(parent);
        for (QPoint at : {QPoint(5, 5), QPoint(19, 9), QPoint(2, 2)}) {
            const QPoint src = at - QPoint(shift, shift);
            QCOMPARE(QColor(shot.pixel(at)), QColor(Gradient(20, 10, shownBlue).pixel(src)));
        }
        if (shift) {
            QCOMPARE(QColor(shot.pixel(0, 7)), QColor(136, 136, 136));
            QCOMPARE(QColor(shot.pixel(12, 0)), QColor(136, 136, 136));
            QCOMPARE(QColor(shot.pixel(1, 7)), QColor(68, 68, 68));
            QCOMPARE(QColor(shot.pixel(12, 1)), QColor(68, 68, 68));
        }
    }

    void leavingEndsPressedLook()
    {
        TgwDrawButton b;
        b.SetPicture(Gradient(20, 10, 1));
        testsupport::SendMouse(&b, QEvent::Enter);
        testsupport::SendMouse(&b, QEvent::MouseButtonPress);
        QVERIFY(b.Pressed());
        testsupport::SendMouse(&b, QEvent::Leave);
        QVERIFY(!b.Pressed());
        QVERIFY(!b.Hover());
        // Coming back with the button still held does not press it again.
        testsupport::SendMouse(&b, QEvent::Enter);
        QVERIFY(!b.Pressed());
        QCOMPARE(testsupport::OwnPicture(b).pixel(5, 5), Gradient(20, 10, 1).pixel(5, 5));
    }

    void draggingOffEndsPressedLook()
    {
        QWidget parent;
        parent.resize(40, 20);
        TgwDrawButton b(&parent);
        b.SetPicture(Gradient(20, 10, 1));
        b.SetPictureHover(Gradient(20, 10, 2));
        int clicks = 0;
        b.OnClick = [&](TgwDrawButton&) { ++clicks; };
        testsupport::SendMouse(&b, QEvent::Enter);
        testsupport::SendMouse(&b, QEvent::MouseButtonPress);
        QVERIFY(b.Pressed());
        // Held and moved off: no leave comes while the pointer is grabbed.
        testsupport::SendMouse(&b, QEvent::MouseMove, Qt::NoButton, QPoint(30, 5), Qt::LeftButton);
        QVERIFY(!b.Pressed());
        QVERIFY(!b.Hover());
        QCOMPARE(QColor(testsupport::OwnPicture(parent).pixel(5, 5)), QColor(Gradient(20, 10, 1).pixel(5, 5)));
        // Back on it, still held: the hover picture, not pressed again.
        testsupport::SendMouse(&b, QEvent::MouseMove, Qt::NoButton, QPoint(6, 5), Qt::LeftButton);
        QVERIFY(b.Hover());
        QVERIFY(!b.Pressed());
        QCOMPARE(QColor(testsupport::OwnPicture(parent).pixel(5, 5)), QColor(Gradient(20, 10, 2).pixel(5, 5)));
        testsupport::SendMouse(&b, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(6, 5));
        QCOMPARE(clicks, 1);
    }

    void pictureSetsSize()
    {
        TgwDrawButton b;
        QCOMPARE(b.size(), QSize(100, 100));
        b.SetPicture(Gradient(102, 25, 1));
        QCOMPARE(b.size(), QSize(102, 25));
        b.SetPicture(QImage());
        QCOMPARE(b.size(), QSize(102, 25));
        b.SetPictureHover(Gradient(40, 40, 2));
        QCOMPARE(b.size(), QSize(102, 25));
    }

    void emptyPictureDrawsNothing()
    {
        QWidget parent;
        parent.setAutoFillBackground(true);
        QPalette pal;
        pal.setColor(QPalette::Window, Qt::red);
        parent.setPalette(pal);
        parent.resize(30, 30);
        TgwDrawButton b(&parent);
        b.resize(20, 20);
        b.SetPictureHover(Gradient(20, 10, 2));
        testsupport::SendMouse(&b, QEvent::Enter);
        QCOMPARE(QColor(testsupport::OwnPicture(parent).pixel(5, 5)), QColor(Qt::red));
    }

    void enterRepaintsOnlyWithHoverPicture()
    {
        for (bool withHover : {false, true}) {
            TgwDrawButton b;
            b.SetPicture(Gradient(20, 10, 1));
            if (withHover)
                b.SetPictureHover(Gradient(20, 10, 2));
            b.show();
            QVERIFY(QTest::qWaitForWindowExposed(&b));
            QCoreApplication::processEvents();
            testsupport::TPaintCounter counter;
            b.installEventFilter(&counter);
            testsupport::SendMouse(&b, QEvent::Enter);
            QCoreApplication::processEvents();
            QCOMPARE(counter.Count > 0, withHover);
        }
    }

    void clickNeedsLeftButtonReleasedOver()
    {
        TgwDrawButton b;
        b.SetPicture(Gradient(20, 10, 1));
        int clicks = 0;
        b.OnClick = [&](TgwDrawButton&) { ++clicks; };
        testsupport::SendMouse(&b, QEvent::MouseButtonPress);
        testsupport::SendMouse(&b, QEvent::MouseButtonRelease);
        QCOMPARE(clicks, 1);
        testsupport::SendMouse(&b, QEvent::MouseButtonPress, Qt::RightButton);
        QVERIFY(b.Pressed());
        testsupport::SendMouse(&b, QEvent::MouseButtonRelease, Qt::RightButton);
        QCOMPARE(clicks, 1);
        testsupport::SendMouse(&b, QEvent::MouseButtonPress);
        testsupport::SendMouse(&b, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(50, 5));
        QCOMPARE(clicks, 1);
        QVERIFY(!b.Pressed());
    }
};

VENTILON_TEST(TstDrawButton)
#include "tst_drawbutton.moc"
