#include "controls/zoomview.h"
#include "support/pixels.h"
#include "testmain.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <cmath>

namespace {
// Paints a pattern that differs in every pixel, in a colour that can change; logs the pointer.
class TProbe : public QWidget {
public:
    using QWidget::QWidget;
    int Blue = 0;
    QStringList Log;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                p.fillRect(x, y, 1, 1, QColor(x * 7 % 256, y * 11 % 256, Blue));
    }
    void enterEvent(QEnterEvent* e) override
    {
        Log << QStringLiteral("enter %1,%2").arg(e->position().x()).arg(e->position().y());
    }
    void leaveEvent(QEvent*) override { Log << QStringLiteral("leave"); }
    void mousePressEvent(QMouseEvent* e) override { Log << Describe("press", e); }
    void mouseMoveEvent(QMouseEvent* e) override { Log << Describe("move", e); }
    void mouseReleaseEvent(QMouseEvent* e) override { Log << Describe("release", e); }
    void wheelEvent(QWheelEvent* e) override
    {
        Log << QStringLiteral("wheel %1,%2 %3").arg(e->position().x()).arg(e->position().y()).arg(e->angleDelta().y());
    }
    void keyPressEvent(QKeyEvent* e) override { Log << QStringLiteral("key %1").arg(e->text()); }
    void focusInEvent(QFocusEvent*) override { Log << QStringLiteral("focus in"); }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip) {
            const auto* h = static_cast<QHelpEvent*>(e);
            Log << QStringLiteral("tip %1,%2").arg(h->pos().x()).arg(h->pos().y());
            return true;
        }
        return QWidget::event(e);
    }

private:
    static QString Describe(const char* what, QMouseEvent* e)
    {
        return QStringLiteral("%1 %2,%3").arg(QLatin1String(what)).arg(e->position().x()).arg(e->position().y());
    }
};

struct TScene {
    QWidget* Content = new QWidget;
    TProbe* Left = new TProbe(Content);
    TProbe* Right = new TProbe(Content);
    TgwZoomView View;
    explicit TScene(int factor)
    {
        Content->resize(40, 30);
        Content->setAutoFillBackground(true);
        QPalette pal = Content->palette();
        pal.setColor(QPalette::Window, QColor(10, 200, 30));
        Content->setPalette(pal);
        Left->setGeometry(2, 3, 15, 20);
        Right->setGeometry(22, 3, 15, 20);
        Right->Blue = 200;
        View.SetContent(Content);
        View.SetFactor(factor);
        View.resize(View.sizeHint());
    }
    ~TScene() { delete View.Release(); }
    TScene(const TScene&) = delete;
    TScene& operator=(const TScene&) = delete;
};

// Every device pixel of the view is its content pixel, a whole square of them.
void CompareEnlarged(TgwZoomView& view, const QImage& own)
{
    const QString at = testsupport::EnlargedMismatch(testsupport::DeviceShot(view), own, view.DeviceFactor(),
                                                     view.DevicePictureRect().topLeft());
    QVERIFY2(at.isEmpty(), qPrintable(QStringLiteral("content pixel %1 differs").arg(at)));
}

QImage Unzoomed(QWidget* content)
{
    // The same tree drawn at its own size, as it would show unscaled.
    return testsupport::OwnPicture(*content);
}
}  // namespace

class TstZoomView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsEveryPixelEnlarged_data()
    {
        QTest::addColumn<int>("factor");
        for (int k : {1, 2, 3, 4})
            QTest::addRow("%dx", k) << k;
    }
    void showsEveryPixelEnlarged()
    {
        QFETCH(int, factor);
        TScene s(factor);
        s.View.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.View));
        const QImage own = Unzoomed(s.Content);
        // The zoom times the screen's scale, to the nearest whole number of device pixels.
        const qreal ratio = s.View.devicePixelRatioF();
        QCOMPARE(s.View.DeviceFactor(), std::max(1, int(std::lround(factor * ratio))));
        QCOMPARE(s.View.DevicePictureRect().size(), own.size() * s.View.DeviceFactor());
        CompareEnlarged(s.View, own);
        QCOMPARE(s.View.Picture(), own);
    }

    void followsWhatTheContentRepaints()
    {
        TScene s(3);
        s.View.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.View));
        (void)s.View.grab();
        s.Left->Blue = 99;
        s.Left->update(4, 5, 3, 3);
        // Only the marked square is painted again: the rest of the probe keeps its old blue.
        QTRY_COMPARE(qBlue(s.View.Picture().pixel(2 + 5, 3 + 6)), 99);
        QCOMPARE(qBlue(s.View.Picture().pixel(2 + 10, 3 + 10)), 0);
        s.Left->update();
        s.Right->move(20, 6);  // a move repaints what it uncovers, too
        QTRY_COMPARE(s.View.Picture(), Unzoomed(s.Content));
        CompareEnlarged(s.View, Unzoomed(s.Content));
    }

    void clicksReachTheControlAtItsOwnPlace()
    {
        TScene s(2);
        s.View.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.View));
        // Both pixels of a doubled pixel are the same place.
        QTest::mouseClick(&s.View, Qt::LeftButton, {}, QPoint(2 * (22 + 4), 2 * (3 + 7)));
        QTest::mouseClick(&s.View, Qt::LeftButton, {}, QPoint(2 * (22 + 4) + 1, 2 * (3 + 7) + 1));
        QVERIFY(s.Left->Log.filter(QStringLiteral("press")).isEmpty());
        QCOMPARE(s.Right->Log.filter(QRegularExpression(QStringLiteral("press|release"))),
                 QStringList({"press 4,7", "release 4,7", "press 4,7", "release 4,7"}));
    }

    void pointerEntersLeavesAndStaysWithAHeldButton()
    {
        TScene s(2);
        s.View.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.View));
        QTest::mouseMove(&s.View, QPoint(2 * 5, 2 * 6));
        QTest::mouseMove(&s.View, QPoint(2 * 25, 2 * 6));
        QCOMPARE(s.Left->Log, QStringList({"enter 3,3", "leave"}));
        QCOMPARE(s.Right->Log.first(), QStringLiteral("enter 3,3"));
        s.Right->Log.clear();
        // Pressed on the right probe and dragged onto the left: the right one keeps the pointer.
        QTest::mousePress(&s.View, Qt::LeftButton, {}, QPoint(2 * 25, 2 * 6));
        QTest::mouseMove(&s.View, QPoint(2 * 5, 2 * 6));
        QTest::mouseRelease(&s.View, Qt::LeftButton, {}, QPoint(2 * 5, 2 * 6));
        QCOMPARE(s.Right->Log, QStringList({"press 3,3", "move -17,3", "release -17,3", "leave"}));
        QCOMPARE(s.Left->Log.last(), QStringLiteral("enter 3,3"));
    }

    void wheelTipCursorAndKeysReachTheControlUnderThePointer()
    {
        TScene s(2);
        s.Right->setCursor(Qt::PointingHandCursor);
        s.Right->setFocusPolicy(Qt::ClickFocus);
        s.View.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.View));
        const QPoint onRight = s.View.FromContent(QPoint(22 + 4, 3 + 7)).toPoint();
        const QPoint onLeft = s.View.FromContent(QPoint(2 + 3, 3 + 3)).toPoint();
        // The cursor the control under the pointer asks for; elsewhere the view's own.
        QTest::mouseMove(&s.View, onRight);
        QCOMPARE(s.View.cursor().shape(), Qt::PointingHandCursor);
        s.Right->setCursor(Qt::CrossCursor);
        QCOMPARE(s.View.cursor().shape(), Qt::CrossCursor);
        QTest::mouseMove(&s.View, onLeft);
        QCOMPARE(s.View.cursor().shape(), Qt::ArrowCursor);
        QTest::mouseMove(&s.View, onRight);
        QWheelEvent wheel(onRight, s.View.mapToGlobal(QPointF(onRight)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&s.View, &wheel);
        QCOMPARE(s.Right->Log.last(), QStringLiteral("wheel 4,7 120"));
        QHelpEvent tip(QEvent::ToolTip, onRight, s.View.mapToGlobal(onRight));
        QVERIFY(QCoreApplication::sendEvent(&s.View, &tip));
        QCOMPARE(s.Right->Log.last(), QStringLiteral("tip 4,7"));
        // Off the picture a tip is the view's own business, passed on to its parents.
        s.View.resize(s.View.sizeHint() + QSize(40, 0));
        QHelpEvent beside(QEvent::ToolTip, QPoint(s.View.width() - 2, 5), s.View.mapToGlobal(QPoint(0, 0)));
        QVERIFY(!QCoreApplication::sendEvent(&s.View, &beside));
        s.View.resize(s.View.sizeHint());
        // A click on a control that takes the focus so gives it the keys, through the view.
        QTest::mouseClick(&s.View, Qt::LeftButton, {}, onLeft);
        QTest::keyClick(&s.View, Qt::Key_A);
        QVERIFY(s.Left->Log.filter(QStringLiteral("key")).isEmpty());
        QTest::mouseClick(&s.View, Qt::LeftButton, {}, onRight);
        QCOMPARE(s.Content->window()->focusWidget(), s.Right);
        QTest::keyClick(&s.View, Qt::Key_B);
        QCOMPARE(s.Right->Log.filter(QStringLiteral("key")), QStringList({"key b"}));
    }

    void accessibilityTreeHoldsTheContent()
    {
        TScene s(2);
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&s.View);
        QVERIFY(view);
        QCOMPARE(view->childCount(), 1);
        QAccessibleInterface* content = view->child(0);
        QVERIFY(content);
        QCOMPARE(content->object(), s.Content);
        QCOMPARE(view->indexOfChild(content), 0);
        QCOMPARE(content->childCount(), 2);
        delete s.View.Release();
        s.Content = nullptr;
        QCOMPARE(view->childCount(), 0);
        QVERIFY(!view->child(0));
    }

    void largerViewCentresThePictureOnTheTile()
    {
        TScene s(2);
        QImage tile(4, 4, QImage::Format_RGB32);
        tile.fill(qRgb(1, 2, 3));
        s.View.SetBackground(tile);
        s.View.resize(100, 80);
        s.View.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.View));
        QCOMPARE(s.View.PictureRect(), QRect(10, 10, 80, 60));
        CompareEnlarged(s.View, Unzoomed(s.Content));
        const QImage shot = testsupport::DeviceShot(s.View);
        const qreal ratio = s.View.devicePixelRatioF();
        QCOMPARE(shot.pixel((QPointF(5, 40) * ratio).toPoint()), qRgb(1, 2, 3));
        QCOMPARE(shot.pixel((QPointF(95, 75) * ratio).toPoint()), qRgb(1, 2, 3));
        // Off the picture a click reaches nothing; on it, the place counts from the picture.
        QTest::mouseClick(&s.View, Qt::LeftButton, {}, QPoint(5, 40));
        QTest::mouseClick(&s.View, Qt::LeftButton, {}, QPoint(10 + 2 * 6, 10 + 2 * 8));
        QCOMPARE(s.Left->Log.filter(QStringLiteral("press")), QStringList({"press 4,5"}));
        QVERIFY(!s.View.ToContent(QPointF(9.5, 40)));
        QCOMPARE(*s.View.ToContent(QPointF(11.9, 11.9)), QPoint(0, 0));
    }

    void releaseGivesTheContentBackWhole()
    {
        auto* s = new TScene(2);
        QWidget* content = s->View.Release();
        QCOMPARE(content, s->Content);
        QVERIFY(!content->parentWidget());
        QCOMPARE(content->findChildren<TProbe*>().size(), 2);
        QWidget home;
        content->setParent(&home);
        s->Content = nullptr;
        delete s;
        QCOMPARE(content->parentWidget(), &home);
    }
};

VENTILON_TEST(TstZoomView)
#include "tst_zoomview.moc"
