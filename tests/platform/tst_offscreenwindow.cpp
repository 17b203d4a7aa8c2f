// The off-screen window: what its controls ask to repaint is reported and not painted, but a
// grab, a render and every other window paint as usual; the pointer passed on enters and leaves.
#include "platform/offscreenwindow.h"
#include "testmain.h"

#include <QEnterEvent>
#include <QPainter>
#include <QTest>
#include <memory>

namespace {
class TCounter : public QWidget {
public:
    using QWidget::QWidget;
    int Paints = 0;
    QStringList* Log = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++Paints;
        QPainter(this).fillRect(rect(), Qt::red);
    }
    void enterEvent(QEnterEvent* e) override
    {
        if (Log)
            *Log << QStringLiteral("%1 enter %2,%3").arg(objectName()).arg(e->position().x()).arg(e->position().y());
    }
    void leaveEvent(QEvent*) override
    {
        if (Log)
            *Log << objectName() + QStringLiteral(" leave");
    }
};

struct TWindow {
    platform::TOffscreenWindow Window;
    TCounter* Control = new TCounter(&Window);
    QRegion Reported;
    TWindow()
    {
        Window.resize(60, 40);
        Control->setGeometry(10, 5, 30, 20);
        Window.OnRepaint = [this](const QRegion& r) { Reported += r; };
        Window.show();
        QCoreApplication::processEvents();
        Reported = QRegion();
        Control->Paints = 0;
    }
};
}  // namespace

class TstOffscreenWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void repaintsAreReportedNotDone()
    {
        TWindow w;
        w.Control->update(2, 3, 4, 5);
        QTRY_VERIFY2(!w.Reported.isEmpty(), "the update reported");
        // On a scaled screen a pixel more all round, as the paint's own region may fall short.
        const bool scaled = w.Window.devicePixelRatioF() != 1.0;
        QCOMPARE(w.Reported, scaled ? QRegion(11, 7, 6, 7) : QRegion(12, 8, 4, 5));
        QCOMPARE(w.Control->Paints, 0);
        // At once too, and for a control that came after the window was shown.
        w.Reported = QRegion();
        auto* later = new TCounter(&w.Window);
        later->setGeometry(0, 30, 10, 10);
        later->show();
        later->repaint();
        QVERIFY(w.Reported.contains(QPoint(5, 35)));
        QCOMPARE(later->Paints, 0);
        // An opaque control moved may have its pixels moved by Qt, without a paint: both its
        // places count.
        w.Reported = QRegion();
        w.Control->setAttribute(Qt::WA_OpaquePaintEvent);
        w.Control->move(20, 10);
        QCOMPARE(w.Reported, QRegion(10, 5, 30, 20) + QRegion(20, 10, 30, 20));
    }

    void grabsAndOtherWindowsPaintAsUsual()
    {
        TWindow w;
        const QImage shot = w.Control->grab().toImage();
        QCOMPARE(w.Control->Paints, 1);
        QCOMPARE(shot.pixelColor(1, 1), QColor(Qt::red));
        QImage picture(w.Window.size(), QImage::Format_RGB32);
        w.Window.render(&picture);
        QCOMPARE(w.Control->Paints, 2);
        QCOMPARE(picture.pixelColor(11, 6), QColor(Qt::red));
        QVERIFY(w.Reported.isEmpty());
        // A window on the screen, updated along with this one, paints itself.
        TCounter other;
        other.resize(20, 20);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.Paints = 0;
        other.update();
        w.Control->update();
        QTRY_VERIFY2(other.Paints > 0, "the window on the screen painted");
        QTRY_VERIFY2(!w.Reported.isEmpty(), "the off-screen update reported");
        QCOMPARE(w.Control->Paints, 2);
    }

    void pointerEntersAndLeavesNestedControls()
    {
        platform::TOffscreenWindow window;
        window.resize(100, 100);
        QStringList log;
        auto* outer = new TCounter(&window);
        outer->setObjectName(QStringLiteral("outer"));
        outer->setGeometry(10, 10, 50, 50);
        auto* inner = new TCounter(outer);
        inner->setObjectName(QStringLiteral("inner"));
        inner->setGeometry(5, 5, 10, 10);
        auto* beside = new TCounter(&window);
        beside->setObjectName(QStringLiteral("beside"));
        beside->setGeometry(70, 10, 20, 20);
        for (TCounter* c : {outer, inner, beside})
            c->Log = &log;
        window.show();
        window.SetPointerOver(inner, QPointF(17, 18), QPointF(500, 500));
        QCOMPARE(log, QStringList({"outer enter 7,8", "inner enter 2,3"}));
        QVERIFY(outer->underMouse() && inner->underMouse());
        QVERIFY(!window.underMouse());
        log.clear();
        window.SetPointerOver(outer, QPointF(12, 12), QPointF());
        QCOMPARE(log, QStringList({"inner leave"}));
        log.clear();
        window.SetPointerOver(beside, QPointF(75, 15), QPointF());
        QCOMPARE(log, QStringList({"outer leave", "beside enter 5,5"}));
        QVERIFY(!outer->underMouse() && !inner->underMouse() && beside->underMouse());
        // A control gone meanwhile is left without a word.
        delete beside;
        log.clear();
        window.SetPointerOver(nullptr, QPointF(), QPointF());
        QVERIFY(log.isEmpty());
        QCOMPARE(window.PointerOver(), nullptr);
    }
};

VENTILON_TEST(TstOffscreenWindow)
#include "tst_offscreenwindow.moc"
