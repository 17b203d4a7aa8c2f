#include "pipes/pipeline.h"
#include "platform/errors.h"
#include "testmain.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <array>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kFlow(0, 128, 0);
const QColor kAlt(255, 255, 255);
const QColor kBk(213, 210, 205);

struct TPanel {
    TgwPipeline w;
    TPanel(const QStringList& map, int width = 120, int height = 100)
    {
        w.resize(width, height);
        w.SetBkColor(kBk);
        w.Network().SetMapList(map);
    }
    QColor At(int x, int y) const { return QColor(w.Picture().pixel(x, y)); }
    // Colours of row y from x0 to x1 as letters: F flow, A alt, K black, B background, ? other.
    QString Row(int y, int x0, int x1) const
    {
        QString s;
        for (int x = x0; x <= x1; ++x)
            s += Letter(At(x, y));
        return s;
    }
    QString Column(int x, int y0, int y1) const
    {
        QString s;
        for (int y = y0; y <= y1; ++y)
            s += Letter(At(x, y));
        return s;
    }
    static QChar Letter(const QColor& c)
    {
        if (c == kFlow)
            return u'F';
        if (c == kAlt)
            return u'A';
        if (c == kBlack)
            return u'K';
        if (c == kBk)
            return u'B';
        return u'?';
    }
};

// A panel that notes where it was painted.
class TRecorder : public TgwPipeline {
public:
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        painted += e->region();
        TgwPipeline::paintEvent(e);
    }
};

// A panel that keeps what its paints put on the screen: the picture inside each painted region.
class TScreen : public TgwPipeline {
public:
    QImage screen;
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        TgwPipeline::paintEvent(e);
        if (screen.size() != size())
            screen = QImage(size(), QImage::Format_RGB32);
        painted += e->region();
        const int m = Network().Margin();
        for (const QRect& r : e->region())
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (QRect(m, m, width() - 2 * m, height() - 2 * m).contains(x, y))
                        screen.setPixel(x, y, Picture().pixel(x - m, y - m));
    }
};

// A child control that counts its paints, standing in for a gate.
class TCounter : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;
    QColor fill;  // painted over the whole control when valid

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        if (fill.isValid())
            QPainter(this).fillRect(rect(), fill);
    }
};

// A panel inside a window, its six pipes running close together.
struct TInWindow {
    QWidget window;
    TgwPipeline w{nullptr, &window};
    TInWindow()
    {
        window.resize(220, 160);
        w.setGeometry(10, 10, 200, 140);
        w.Network().SetMapList({"s 20 10", "d 110", "t", "s 50 10", "d 110", "t", "s 0 30", "r 20", "t", "s 50 33",
                                "r 140", "t", "s 0 60", "r 20", "t", "s 50 64", "r 60", "t"});
    }
};

}  // namespace

class TestPipeline : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void straightChain()
    {
        TPanel p({"s 10 20", "r 30", "t"});
        const QString edge = "B" + QString(31, u'K') + "B";  // x 9 .. 41
        QCOMPARE(p.Row(17, 9, 41), edge);
        QCOMPARE(p.Row(23, 9, 41), edge);
        for (int y = 18; y <= 22; ++y)
            QCOMPARE(p.Row(y, 9, 41), "B" + QString(31, u'A') + "B");
        QCOMPARE(p.At(10, 16), kBk);
        QCOMPARE(p.At(10, 24), kBk);
    }

    void turnWithCap()
    {
        TPanel p({"s 10 50", "r 20", "u 30", "t"});
        QCOMPARE(p.Row(53, 30, 34), "KKKKB");  // the cap runs on from the r band's edge to x 33
        QCOMPARE(p.Column(33, 19, 54), "B" + QString(34, u'K') + "B");           // right edge 20..53
        QCOMPARE(p.Column(27, 19, 48).left(30), "B" + QString(28, u'K') + "A");  // left edge 20..47
        // The r segment's last piece reaches x 32, two pixels past the corner point.
        QCOMPARE(p.Row(50, 28, 33), "AAAAAK");
        QCOMPARE(p.At(32, 48), kAlt);
        QCOMPARE(p.At(32, 52), kAlt);
        // The up band's fill, rows 20..49.
        QCOMPARE(p.Column(30, 19, 49), "B" + QString(30, u'A'));
    }

    void dashes_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("row");  // x 10 .. 39 on the centre line
        QTest::newRow("offset 10") << 0 << "FFFFFAAAAAFFFFFAAAAAFFFFFAAAAA";
        QTest::newRow("offset 2") << 1 << "AAFFFFFAAAAAFFFFFAAAAAFFFFFAAA";
        QTest::newRow("offset 4") << 2 << "AAAAFFFFFAAAAAFFFFFAAAAAFFFFFA";
        QTest::newRow("five ticks repeat") << 5 << "FFFFFAAAAAFFFFFAAAAAFFFFFAAAAA";
    }
    void dashes()
    {
        QFETCH(int, ticks);
        QFETCH(QString, row);
        TPanel p({"s 10 20", "r 60", "t"});
        p.w.Network().SetInputs(0, true);
        for (int i = 0; i < ticks; ++i)
            p.w.Network().Tick();
        QCOMPARE(p.Row(20, 10, 39), row);
        // The whole band width follows the same pattern.
        QCOMPARE(p.Row(18, 10, 39), row);
        QCOMPARE(p.Row(22, 10, 39), row);
    }

    void falsePipeNeverMoves()
    {
        TPanel p({"s 10 20", "r 60", "d 20", "t"});
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(p.Row(20, 10, 70), QString(61, u'A'));
            QCOMPARE(p.Column(70, 24, 39), QString(16, u'A'));
            p.w.Network().Tick();
        }
    }

    void eachSegmentStartsItsOwnPattern()
    {
        TPanel p({"s 10 20", "r 13", "r 20", "t"});
        p.w.Network().SetInputs(0, true);
        // The second segment starts at x 23 with the same offset as the first.
        QCOMPARE(p.Row(20, 10, 32), "FFFFFAAAAAFFF"
                                    "FFFFFAAAAA");
    }

    void ringsAndJoints()
    {
        TPanel p({"s 10 50", "r 40", "h", "r 40", "j k", "r 20", "t"});
        // Rings of radius 5 and 7 cut background-coloured circles through the band.
        QCOMPARE(p.At(55, 50), kBk);
        QCOMPARE(p.At(57, 50), kBk);
        QCOMPARE(p.At(56, 50), kAlt);
        QCOMPARE(p.At(50 + 12, 50), kBk);
        // The joint at (90, 50): its disc takes the source's value, a black ring around it.
        QCOMPARE(p.At(90, 50), kAlt);
        QCOMPARE(p.At(84, 50), kBlack);
        QCOMPARE(p.At(95, 50), kBlack);
        p.w.Network().SetInputs(0, true);
        QCOMPARE(p.At(90, 50), kFlow);
        QVERIFY(p.w.PipeRegion().contains(QPoint(90 - 6, 50)));
        QVERIFY(p.w.PipeRegion().contains(QPoint(50, 50 + 12)));
    }

    void flowRedrawStaysInsideRegion()
    {
        TPanel p({"s 10 20 a", "r 50", "j j1", "d 40", "l 30", "h", "u 10", "t", "g j1", "r 30", "t b"});
        p.w.SetHasLabels(true);
        const QImage before = p.w.Picture();
        const QRegion region = p.w.PipeRegion();
        p.w.Network().SetInputs(0, true);
        p.w.Network().Tick();
        const QImage after = p.w.Picture();
        int changedInside = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x) {
                if (before.pixel(x, y) == after.pixel(x, y))
                    continue;
                QVERIFY2(region.contains(QPoint(x, y)), qPrintable(QString("%1,%2").arg(x).arg(y)));
                ++changedInside;
            }
        QVERIFY(changedInside > 0);
        QCOMPARE(p.w.PipeRegion(), region);
    }

    void flowRedrawLeavesChildControlsAlone()
    {
        TgwPipeline w;
        w.resize(200, 100);
        w.Network().SetMapList({"s 0 30", "r 100", "t", "s 0 60", "r 100", "t"});
        auto* gate = new TCounter(&w);
        gate->setGeometry(99, 10, 40, 50);  // over the pin ends, as a gate lies
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        const int paints = gate->paints;
        QVERIFY(paints > 0);
        QVERIFY(!w.FlowUpdateRegion().intersects(gate->geometry()));
        QVERIFY(w.FlowUpdateRegion().contains(QPoint(50, 30)));
        w.Network().SetInputs(0, true);
        w.Network().Tick();
        QCoreApplication::processEvents();
        QCOMPARE(gate->paints, paints);
        // A full rebuild paints the panel, and the gate over it, again.
        w.Network().Rebuild();
        QCoreApplication::processEvents();
        QVERIFY(gate->paints > paints);
    }

    void flowCopiesOnlyWhatCanChange()
    {
        TRecorder w;
        w.resize(120, 100);
        w.Network().SetMapList({"s 0 20", "r 100", "t", "s 0 60", "r 100", "j k", "r 10", "t"});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint first(50, 20), second(50, 60), joint(100, 60);
        const auto step = [&](auto change) {
            QCoreApplication::processEvents();
            w.painted = QRegion();
            change();
            QCoreApplication::processEvents();
            return w.painted;
        };
        // After a full draw the first copy takes the whole pipe region (labels drawn over
        // pipes are replaced there).
        QRegion r = step([&] { w.Network().SetInputs(0, true); });
        QVERIFY(r.contains(first) && r.contains(second));
        QVERIFY(!r.contains(QPoint(50, 40)));
        // Dashes move only on the live pipe; the dead one is left as it is on the screen.
        r = step([&] { w.Network().Tick(); });
        QVERIFY(r.contains(first));
        QVERIFY(!r.contains(second) && !r.contains(joint));
        // A pipe switched off is copied once more, then it rests.
        r = step([&] { w.Network().SetInputs(0, false); });
        QVERIFY(r.contains(first));
        r = step([&] { w.Network().Tick(); });
        QVERIFY(r.isEmpty());
        r = step([&] { w.Network().SetInputs(1, true); });
        QVERIFY(r.contains(second) && r.contains(joint) && !r.contains(first));
        // A colour change repaints every pipe.
        r = step([&] { w.SetAltColor(QColor(250, 250, 250)); });
        QVERIFY(r.contains(first) && r.contains(second));
    }

    // Whatever the flow redraws change, the screen follows, and no copy reaches a gate.
    void screenFollowsEveryFlowRedraw()
    {
        TScreen w;
        w.resize(160, 120);
        w.Network().SetBorderWidth(1);
        w.SetHasLabels(true);
        w.Network().SetMapList({"s 5 20 a", "r 40", "j k", "d 40", "r 30", "h", "r 30", "t", "g k", "r 90", "t b",
                                "s 5 90 c", "r 60", "u 50", "r 60", "t", "s 5 110", "r 150", "t"});
        auto* gate = new TCounter(&w);
        gate->setGeometry(120, 40, 30, 40);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        const QRegion pipes = w.PipeRegion().translated(1, 1);
        const QImage drawn = w.Picture();
        QRegion outside;  // what flow redraws painted outside the pipes, over all steps
        const auto check = [&](const char* step, bool full = false) {
            QCoreApplication::processEvents();
            for (int y = 1; y < w.height() - 1; ++y)
                for (int x = 1; x < w.width() - 1; ++x)
                    if (!gate->geometry().contains(x, y))
                        QVERIFY2(w.screen.pixel(x, y) == w.Picture().pixel(x - 1, y - 1),
                                 qPrintable(QString("%1 at %2,%3").arg(step).arg(x).arg(y)));
            if (!full) {
                // Outside the pipes a repaint reaches only pixels that no redraw has changed
                // since the full draw, inside the frame, and none of a label (filled with the
                // joint colour; the joints' own discs lie in the pipe region).
                QVERIFY2(!w.painted.intersects(gate->geometry()), step);
                const QRegion extra = w.painted - pipes;
                QVERIFY2(QRect(1, 1, w.width() - 2, w.height() - 2).contains(extra.boundingRect()) || extra.isEmpty(),
                         step);
                for (const QRect& r : extra)
                    for (int y = r.top(); y <= r.bottom(); ++y)
                        for (int x = r.left(); x <= r.right(); ++x) {
                            const QRgb now = w.Picture().pixel(x - 1, y - 1);
                            QVERIFY2(now == drawn.pixel(x - 1, y - 1) && now != w.JointColor().rgb(),
                                     qPrintable(QString("%1 at %2,%3").arg(step).arg(x).arg(y)));
                        }
                outside += extra;
            }
            w.painted = QRegion();
        };
        check("first paint", true);
        const std::pair<int, bool> changes[] = {{0, true}, {2, true}, {0, false}, {1, true}, {2, false}, {0, true}};
        for (const auto& [k, v] : changes) {
            w.Network().SetInputs(k, v);
            check("value change");
            for (int i = 0; i < 3; ++i) {
                w.Network().Tick();
                check("tick");
            }
        }
        w.SetFlowColor(QColor(0, 0, 200));
        check("colour change");
        w.Network().SetTickLength(3);
        check("tick length");
        // Some repaint here did reach past the pipes, so the checks above saw the covering.
        QVERIFY(!outside.isEmpty());
    }

    // Live pipes lying close together: the repeated copy of a tick is widened over the backdrop
    // between them, to fewer rectangles of less cost; dead pipes, the gate, labels and the frame
    // stay out, and so does anything while the screen may not show the picture.
    void tickCoversLivePipesWithFewerRectangles()
    {
        TScreen w;
        w.resize(200, 140);
        w.Network().SetBorderWidth(2);
        w.SetHasLabels(true);
        // Two vertical pipes crossed by staggered horizontal pipes a few rows apart, one passing
        // under a gate; two more with a small gate between them; a dead pipe between the first two.
        w.Network().SetMapList({"s 20 10",  "d 110", "t", "s 50 10",  "d 110", "t", "s 0 30",  "r 20",  "t",
                                "s 50 33",  "r 140", "t", "s 0 60 a", "r 20",  "t", "s 50 64", "r 60",  "t",
                                "s 140 80", "d 40",  "t", "s 180 80", "d 40",  "t", "s 35 5",  "d 120", "t"});
        std::vector<TCounter*> gates{new TCounter(&w), new TCounter(&w)};
        gates[0]->setGeometry(90, 20, 40, 60);
        gates[1]->setGeometry(152, 95, 16, 16);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (int k = 0; k < 8; ++k)
            w.Network().SetInputs(k, true);
        for (int i = 0; i < 3; ++i) {
            w.Network().Tick();
            QCoreApplication::processEvents();
        }
        const QRegion exact = w.FlowCopyRegion(), cover = w.FlowPaintRegion();
        const auto cost = [](const QRegion& r) {
            qint64 c = 0;
            for (const QRect& q : r)
                c += TCoverCost().Rect + q.height() * (TCoverCost().Row + q.width());
            return c;
        };
        QVERIFY2(cover.rectCount() < exact.rectCount(), qPrintable(QString::number(cover.rectCount())));
        QVERIFY(cost(cover) < cost(exact));
        QVERIFY((exact - cover).isEmpty());
        const int m = w.Network().Margin();
        QCOMPARE((cover - exact) & w.PipeRegion().translated(m, m), QRegion());
        for (const TCounter* g : gates)
            QVERIFY(!cover.intersects(g->geometry()));
        QVERIFY(QRect(m, m, w.width() - 2 * m, w.height() - 2 * m).contains(cover.boundingRect()));
        QVERIFY(!cover.contains(QPoint(35 + m, 60 + m)));  // the dead pipe
        for (const QRect& r : cover - exact)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    QVERIFY(w.Picture().pixel(x - m, y - m) != w.JointColor().rgb());  // a label's box
        // A tick paints the covering, and the screen still shows the picture.
        w.painted = QRegion();
        w.Network().Tick();
        QCoreApplication::processEvents();
        QCOMPARE(w.painted, cover);
        const auto underGate = [&](int x, int y) {
            return std::any_of(gates.begin(), gates.end(),
                               [&](const TCounter* g) { return g->geometry().contains(x, y); });
        };
        // The window itself: a covering's paint copies only what can have changed, the rest of
        // the window's picture still holds the full paint.
        for (int i = 0; i < 4; ++i) {
            w.Network().Tick();
            QCoreApplication::processEvents();
        }
        for (int y = m; y < w.height() - m; ++y)
            for (int x = m; x < w.width() - m; ++x)
                if (!underGate(x, y))
                    QCOMPARE(w.screen.pixel(x, y), w.Picture().pixel(x - m, y - m));
        // The first pixel where the window differs from the picture, or none; a real X server
        // may show a paint a moment later.
        const auto mismatch = [&]() -> QString {
            const QImage shown =
                w.QWidget::screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            if (shown.size() != w.size())
                return "size";
            for (int y = m; y < w.height() - m; ++y)
                for (int x = m; x < w.width() - m; ++x)
                    if (!underGate(x, y) && shown.pixel(x, y) != w.Picture().pixel(x - m, y - m))
                        return QString("%1,%2").arg(x).arg(y);
            return {};
        };
        QString at;
        QTRY_VERIFY2((at = mismatch()).isEmpty(), qPrintable(at));
        // Once the picture holds a background the screen has not shown, only the copy is painted.
        w.FillBackground();
        QCOMPARE(w.FlowPaintRegion(), w.FlowCopyRegion());
    }

    // While a control lies over the panel, ticks are painted under it; hidden just before a
    // tick, it leaves nothing behind in what the tick's paint shows.
    void ticksUnderAndAfterAControlOverThePanel()
    {
        TInWindow f;
        QWidget& window = f.window;
        TgwPipeline& w = f.w;
        auto* gate = new TCounter(&w);
        gate->fill = QColor(255, 0, 255);
        gate->setGeometry(120, 40, 30, 40);
        auto* lid = new TCounter(&window);
        lid->fill = QColor(255, 0, 0);
        lid->setGeometry(40, 30, 120, 90);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int k = 0; k < 6; ++k)
            w.Network().SetInputs(k, true);
        const int m = w.Network().Margin();
        const auto mismatch = [&](bool withLid) -> QString {
            const QImage shown =
                window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            for (int y = m; y < w.height() - m; ++y)
                for (int x = m; x < w.width() - m; ++x) {
                    const QPoint at = w.mapTo(&window, QPoint(x, y));
                    const QRgb want = withLid && lid->geometry().contains(at) ? lid->fill.rgb()
                                      : gate->geometry().contains(x, y)       ? gate->fill.rgb()
                                                                              : w.Picture().pixel(x - m, y - m);
                    if (shown.pixel(at) != want)
                        return QString("%1,%2").arg(x).arg(y);
                }
            return {};
        };
        for (int i = 0; i < 4; ++i) {
            w.Network().Tick();
            QCoreApplication::processEvents();
            QString at;
            QVERIFY2((at = mismatch(true)).isEmpty(), qPrintable(at));
        }
        lid->hide();
        for (int i = 0; i < 3; ++i) {
            w.Network().Tick();
            QCoreApplication::processEvents();
            QString at;
            QVERIFY2((at = mismatch(false)).isEmpty(), qPrintable(QString("tick %1 at %2").arg(i).arg(at)));
        }
    }

    // A panel reaching past the control it lies in: no tick shows it beyond that control, where
    // a control beside it, painted before it, stays as it painted itself.
    void tickStaysInsideTheControlsAroundThePanel()
    {
        QWidget window;
        window.resize(220, 160);
        auto* beside = new TCounter(&window);
        beside->fill = QColor(0, 200, 0);
        beside->setGeometry(120, 0, 100, 160);
        auto* holder = new QWidget(&window);
        holder->setGeometry(0, 0, 120, 160);
        TgwPipeline w(nullptr, holder);
        w.setGeometry(10, 10, 200, 140);
        w.Network().SetMapList({"s 0 30", "r 190", "t", "s 0 60", "r 190", "t"});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        w.Network().SetInputs(0, true);
        w.Network().SetInputs(1, true);
        for (int i = 0; i < 6; ++i) {
            w.Network().Tick();
            if (i % 2)
                QCoreApplication::processEvents();
            const QImage shown =
                window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < 160; ++y)
                for (int x = 120; x < 220; ++x)
                    QVERIFY2(shown.pixel(x, y) == beside->fill.rgb(), qPrintable(QString("%1,%2").arg(x).arg(y)));
        }
    }

    // A half-transparent control lying over the panel is painted over each repaint of the panel:
    // under it, a covered tick's paint must leave what a fresh paint of the window leaves.
    void coveredTickUnderAnOverlayMatchesAFreshPaint()
    {
        TInWindow f;
        QWidget& window = f.window;
        TgwPipeline& w = f.w;
        class TVeil : public QWidget {
        public:
            using QWidget::QWidget;

        protected:
            void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(255, 0, 0, 100)); }
        };
        auto* veil = new TVeil(&window);
        veil->setGeometry(0, 0, 220, 160);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int k = 0; k < 6; ++k)
            w.Network().SetInputs(k, true);
        for (int i = 0; i < 8; ++i) {
            w.Network().Tick();
            QCoreApplication::processEvents();
        }
        QVERIFY(w.FlowPaintRegion() != w.FlowCopyRegion());
        const QImage fresh = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto mismatch = [&]() -> QString {
            const QImage shown =
                window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            if (shown.size() != fresh.size())
                return "size";
            for (int y = 0; y < fresh.height(); ++y)
                for (int x = 0; x < fresh.width(); ++x)
                    if (shown.pixel(x, y) != fresh.pixel(x, y))
                        return QString("%1,%2").arg(x).arg(y);
            return {};
        };
        QString at;
        QTRY_VERIFY2((at = mismatch()).isEmpty(), qPrintable(at));
    }

    // The covering of plain regions: a gap is filled only where allowed and where it pays.
    void coverRegionFillsGapsThatPay()
    {
        const QRegion two = QRegion(0, 0, 5, 5) + QRegion(10, 0, 5, 5);
        const QRect all(0, 0, 100, 100);
        QCOMPARE(CoverRegion(two, all), QRegion(0, 0, 15, 5));
        QCOMPARE(CoverRegion(two, two + QRect(5, 0, 5, 4)), two);  // one row of the gap is barred
        const QRegion far = QRegion(0, 0, 5, 5) + QRegion(90, 0, 5, 5);
        QCOMPARE(CoverRegion(far, all, {50, 16}), far);  // 85 x 5 pixels cost more than a rectangle
        // Bands of a column, a row apart, join into one.
        const QRegion slivers = QRegion(0, 0, 5, 8) + QRegion(0, 9, 20, 2) + QRegion(0, 12, 5, 8);
        QCOMPARE(CoverRegion(slivers, all).rectCount(), 1);
        QCOMPARE(CoverRegion(QRegion(), all), QRegion());
    }

    // However often a phase comes round, and through value, step, tick length and colour
    // changes, a tick leaves the picture a fresh panel makes when one tick takes it to that phase.
    void tickedPictureEqualsFreshAtItsPhase()
    {
        const QStringList map{"s 5 20 a", "r 40",  "j k", "d 40",     "r 30",  "h",    "r 30", "t",
                              "g k",      "r 90",  "t b", "s 5 90 c", "r 60",  "u 50", "r 60", "t",
                              "s 5 110",  "r 150", "t",   "s 100 3",  "d 112", "t"};
        struct TState {
            std::array<bool, 4> On{};
            int TickLength = 5;
            QColor Flow = kFlow;
        } state;
        TPanel ticked(map, 160, 120);
        ticked.w.SetHasLabels(true);
        const auto fresh = [&](int phase) {
            TPanel p(map, 160, 120);
            p.w.SetHasLabels(true);
            p.w.SetFlowColor(state.Flow);
            p.w.Network().SetTickLength(state.TickLength);
            for (int k = 0; k < 4; ++k)
                p.w.Network().SetInputs(k, state.On[size_t(k)]);
            // From a build the phase stands at 2 * TickLength, so one step of `phase` reaches it.
            p.w.Network().SetMoveStep(phase);
            p.w.Network().Tick();
            return p.w.Picture();
        };
        const auto ticks = [&](const char* step) {
            for (int i = 0; i < 12; ++i) {
                ticked.w.Network().Tick();
                QVERIFY2(ticked.w.Picture() == fresh(ticked.w.Network().Phase()),
                         qPrintable(QString("%1, tick %2").arg(step).arg(i)));
            }
        };
        const auto input = [&](int k, bool v) {
            state.On[size_t(k)] = v;
            ticked.w.Network().SetInputs(k, v);
        };
        ticks("no current");
        input(0, true);
        ticks("first source");
        input(3, true);
        ticks("crossing pipe");
        input(0, false);
        ticks("first source off");
        ticked.w.Network().SetMoveStep(3);
        ticks("step 3");
        state.TickLength = 4;
        ticked.w.Network().SetTickLength(4);
        ticks("tick length 4");
        state.Flow = QColor(0, 0, 200);
        ticked.w.SetFlowColor(state.Flow);
        ticks("flow colour");
        // Ticks nobody looks at, then a change of value: the picture still follows.
        for (int i = 0; i < 7; ++i)
            ticked.w.Network().Tick();
        input(1, true);
        QVERIFY(ticked.w.Picture() == fresh(ticked.w.Network().Phase()));
    }

    // What reaches the window itself, with the panel placed inside another control: the
    // picture inside the frame, and the gate's own paint over it, after every kind of redraw.
    void windowShowsPictureAroundGates()
    {
        QWidget window;
        window.resize(200, 150);
        TgwPipeline w(nullptr, &window);
        w.setGeometry(13, 7, 160, 120);
        w.Network().SetBorderWidth(1);
        w.SetHasLabels(true);
        w.Network().SetMapList({"s 5 20 a", "r 40", "j k", "d 40", "r 30", "h", "r 30", "t", "g k", "r 90", "t b",
                                "s 5 90 c", "r 60", "u 50", "r 60", "t", "s 5 110", "r 150", "t"});
        auto* gate = new TCounter(&w);
        gate->fill = QColor(255, 0, 255);
        gate->setGeometry(120, 40, 30, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The first pixel where the window differs, or none.
        const auto mismatch = [&]() -> QString {
            const QImage shown =
                window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            if (shown.size() != window.size())
                return "size";
            for (int y = 1; y < w.height() - 1; ++y)
                for (int x = 1; x < w.width() - 1; ++x) {
                    const QRgb want =
                        gate->geometry().contains(x, y) ? gate->fill.rgb() : w.Picture().pixel(x - 1, y - 1);
                    if (shown.pixel(13 + x, 7 + y) != want)
                        return QString("%1,%2").arg(x).arg(y);
                }
            return {};
        };
        // Offscreen the first look holds; a real X server may show a paint a moment later.
        const auto check = [&](const char* step) {
            QCoreApplication::processEvents();
            QString at;
            QTRY_VERIFY2((at = mismatch()).isEmpty(), qPrintable(QString("%1 at %2").arg(step, at)));
        };
        check("first paint");
        const std::pair<int, bool> changes[] = {{0, true}, {2, true}, {1, true}, {0, false}};
        for (const auto& [k, v] : changes) {
            w.Network().SetInputs(k, v);
            check("value change");
            for (int i = 0; i < 6; ++i) {
                w.Network().Tick();
                check("tick");
            }
        }
        w.SetFlowColor(QColor(0, 0, 200));
        check("colour change");
        w.Network().Rebuild();
        check("rebuild");
    }

    void labels()
    {
        TPanel p({"s 0 40 a", "r 30", "j jj", "r 85", "t right", "s 40 80", "r 5", "t"}, 120, 100);
        const QColor yellow(255, 255, 0);
        const auto hasYellow = [&] {
            // Above the pipes, where only labels go (the joint's own outline is yellow too).
            for (int y = 0; y < 34; ++y)
                for (int x = 0; x < 120; ++x)
                    if (p.At(x, y) == yellow)
                        return true;
            return false;
        };
        QVERIFY(!hasYellow());
        p.w.SetHasLabels(true);
        QVERIFY(hasYellow());
        const QFontMetrics fm(p.w.font());
        const int th = fm.height();
        const int top = 40 - 3 - 3 - th;
        // The source at x 0: text pushed to x 2, its box from x 0.
        QCOMPARE(p.At(0, top), kBlack);
        QCOMPARE(p.At(1, top), yellow);
        QCOMPARE(p.At(0, top - 2), kBlack);
        QCOMPARE(p.At(0, top - 3), kBk);
        // The joint's text starts PipeWidth right of its point.
        QCOMPARE(p.At(30 + 7 - 2, top), kBlack);
        QCOMPARE(p.At(30 + 7 - 1, top), yellow);
        // The terminal at x 115 is pushed left so the box's right edge stays inside.
        const int tw = fm.horizontalAdvance("right");
        const int left = 120 - 2 - tw;
        QCOMPARE(p.At(left + tw + 1, top), kBlack);
        QCOMPARE(p.At(left + tw, top), yellow);
        // Unnamed source and terminal get no label.
        QCOMPARE(p.At(40, 80 - 3 - 3 - th), kBk);
    }

    void background()
    {
        QImage tile(3, 2, QImage::Format_RGB32);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                tile.setPixel(x, y, qRgb(10 * x, 100 + 50 * y, 7));
        TgwPipeline w;
        w.resize(20, 20);
        w.SetBkBitmap(tile);
        QCOMPARE(w.BkColor(), QColor(0, 100, 7));
        for (int y = 0; y < 20; y += 3)
            for (int x = 0; x < 20; x += 2)
                QCOMPARE(w.Picture().pixel(x, y), tile.pixel(x % 3, y % 2));
        w.SetBkBitmap(QImage());
        QCOMPARE(w.BkColor(), QColor(0, 100, 7));
        QCOMPARE(QColor(w.Picture().pixel(5, 5)), QColor(0, 100, 7));
    }

    void elementBeforeSourceStopsRebuild()
    {
        TgwPipeline w;
        w.resize(60, 60);
        int changes = 0;
        w.Network().OnChange = [&](TPipeNetwork&) { ++changes; };
        w.Network().SetAnimate(true);
        try {
            w.Network().SetMapList({"r 10", "s 0 0", "t"});
            QFAIL("no error");
        } catch (const EPipesError& e) {
            QCOMPARE(e.Message(), QString("Неизвестный вход #-1"));
        }
        QCOMPARE(changes, 0);
        QVERIFY(!w.Network().TimerActive());
        QCOMPARE(w.Network().Sources().size(), size_t(1));
    }

    void resizeRebuildsPicture()
    {
        TPanel p({"s 10 20", "r 30", "t"}, 60, 40);
        p.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.w));
        int changes = 0;
        p.w.Network().OnChange = [&](TPipeNetwork&) { ++changes; };
        p.w.resize(90, 70);
        QCOMPARE(p.w.Picture().size(), QSize(90, 70));
        QCOMPARE(changes, 1);
        QCOMPARE(p.At(10, 17), kBlack);
    }

    void frameAndMargin()
    {
        TgwPipeline w;
        w.resize(60, 40);
        w.Network().SetBorderWidth(2);
        w.Network().SetBevelOuter(bvRaised);
        w.SetColor(QColor(255, 0, 0));
        w.SetBkColor(kBk);
        w.Network().SetMapList({"s 0 10", "r 20", "t"});
        const QImage shot = w.grab().toImage();
        QCOMPARE(QColor(shot.pixel(1, 20)), QColor(255, 0, 0));
        QCOMPARE(QColor(shot.pixel(2, 20)), QColor(255, 0, 0));
        QCOMPARE(shot.pixel(0, 20), w.palette().color(QPalette::Light).rgb());
        QCOMPARE(shot.pixel(59, 20), w.palette().color(QPalette::Dark).rgb());
        // The picture starts at the margin: the band's top edge at picture row 7.
        QCOMPARE(QColor(shot.pixel(3 + 5, 3 + 7)), kBlack);
        QCOMPARE(QColor(shot.pixel(3 + 5, 3 + 6)), kBk);
    }

    // Gates that change values while a rebuild settles them leave the picture and the screen
    // as if each change had been drawn at once.
    void gatesSettlingOnRebuildShowTheirValues()
    {
        struct TInverter : IPipeGate {
            TPipeNetwork* net;
            int from, to;
            TInverter(TPipeNetwork* n, int f, int t) : net(n), from(f), to(t) {}
            void Recalculate() override { net->SetInputs(to, !net->Inputs(from)); }
            void PipesRemoved(TPipeNetwork*) override { net = nullptr; }
        };
        const QStringList map{"s 0 20", "r 100", "t", "s 0 50", "r 100", "t", "s 0 80", "r 100", "t"};
        TScreen w;
        w.resize(120, 100);
        w.SetBkColor(kBk);
        TInverter first(&w.Network(), 0, 1), second(&w.Network(), 1, 2);
        w.Network().LinkGate(&first);
        w.Network().LinkGate(&second);
        int changes = 0;
        w.Network().OnChange = [&](TPipeNetwork& n) {
            ++changes;
            QCOMPARE(n.Inputs(1), true);
        };
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Network().SetMapList(map);
        QCOMPARE(changes, 2);  // the value the first gate sets, then the rebuild
        QCOMPARE(w.Network().Inputs(2), false);
        TPanel reference(map);
        reference.w.Network().SetInputs(1, true);
        QCOMPARE(w.Picture(), reference.w.Picture());
        QCOMPARE(QColor(w.Picture().pixel(3, 50)), kFlow);
        QCoreApplication::processEvents();
        QCOMPARE(w.screen.copy(0, 0, 120, 100), w.Picture());
        w.Network().UnlinkGate(&first);
        w.Network().UnlinkGate(&second);
    }

    // The pipe region takes each joint's and ring's traced round shape, wherever it lies.
    void roundShapesInRegion()
    {
        const QList<int> places{-200000, -8193, -8180, -30, -6, 0, 7, 55, 119, 8180, 8186, 8187, 9000, 200000};
        TgwPipeline w;
        w.resize(120, 100);
        for (int x : places) {
            QStringList map;
            QRegion joints;
            for (int y : places) {
                map << QString("s %1 %2").arg(x).arg(y) << QString("j j%1").arg(y);
                joints += QRegion(QRect(x - 6, y - 6, 12, 12), QRegion::Ellipse);
            }
            w.Network().SetMapList(map);
            QVERIFY2(w.PipeRegion() == joints, qPrintable(QString::number(x)));
        }
        for (int x : places) {
            const QString source = QString("s %1 %2").arg(x).arg(x / 3);
            w.Network().SetMapList({source, "r 1", "t"});
            const QRegion band = w.PipeRegion();
            w.Network().SetMapList({source, "h", "r 1", "t"});
            const QRegion rings(QRect(x - 12, x / 3 - 12, 25, 25), QRegion::Ellipse);
            QVERIFY2(w.PipeRegion() == band + rings, qPrintable(QString::number(x)));
        }
    }

    // A rebuild puts back only the background under what was drawn before; whatever the last
    // map drew (edges, caps, rings, joints, labels, flow redraws, a draw cut short by an error,
    // pipes running off the picture), the next map's picture is the one a fresh panel makes.
    void rebuildAfterRebuildMatchesFresh_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("labels");  // on for the first map, off for the second
        QTest::addColumn<bool>("flow");    // current and ticks on the first map
        const QString pipes = "s 10 50 a|r 40|h|r 40|j k|u 30|l 20|t|g k|d 40|r 60|t b";
        QTest::newRow("pipes, then none") << pipes << "" << false << false;
        QTest::newRow("pipes, then others") << pipes << "s 5 5|d 80|r 100|t" << false << false;
        QTest::newRow("flow redraws, then others") << pipes << "s 5 5|d 80|t" << false << true;
        QTest::newRow("labels, then none") << pipes << "" << true << false;
        QTest::newRow("off the picture") << "s -30 -2|r 200|h|d 300|t|s 115 96|j e|r 9|t"
                                         << "s 60 50|r 1|t" << false << true;
        QTest::newRow("draw cut short") << "r 30|s 0 0|t"
                                        << "s 20 20|r 1|t" << false << false;
        QTest::newRow("more than the picture")
            << QString("s 0 50|") + QString("u 40|d 40|").repeated(60) + "t" << pipes << false << true;
    }
    void rebuildAfterRebuildMatchesFresh()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, labels);
        QFETCH(bool, flow);
        QImage tile(5, 3, QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                tile.setPixel(x, y, qRgb(40 * x, 200 - 60 * y, 90));
        const auto map = [](const QString& s) { return s.isEmpty() ? QStringList() : s.split(u'|'); };
        TgwPipeline used, fresh;
        for (TgwPipeline* w : {&used, &fresh}) {
            w->resize(120, 100);
            w->SetBkBitmap(tile);
        }
        used.SetHasLabels(labels);
        try {
            used.Network().SetMapList(map(first));
            if (flow) {
                used.Network().SetInputs(0, true);
                used.Network().Tick();
                used.Network().Tick();
            }
        } catch (const EPipesError&) {
        }
        used.SetHasLabels(false);
        used.Network().SetMapList(map(second));
        fresh.Network().SetMapList(map(second));
        QCOMPARE(used.Picture(), fresh.Picture());
    }

    // Segments billions of pixels long draw at once and show the same dashes as short ones
    // (starting just outside the picture) whose distance to each visible pixel differs by
    // whole periods. A TickLength made shorter after the build leaves a first piece longer
    // than the new period, which the far start must not pass over.
    void hugeSegments_data()
    {
        QTest::addColumn<QString>("huge");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<int>("tickLength");  // set after the build; 0 keeps 5
        QTest::newRow("right from far left") << "s -214000 20|r 214100"
                                             << "s -10 20|r 110" << 0;
        QTest::newRow("left from far right") << "s 214000 60|l 214000"
                                             << "s 130 60|l 130" << 0;
        QTest::newRow("down from far above") << "s 50 -2000000000|d 2000000080"
                                             << "s 50 -10|d 90" << 0;
        QTest::newRow("up from far below") << "s 70 2000000000|u 2000000000"
                                           << "s 70 110|u 110" << 0;
        QTest::newRow("right to far away") << "s 10 40|r 2000000000"
                                           << "s 10 40|r 2000" << 0;
        QTest::newRow("right from far left, shorter ticks") << "s -214000 20|r 214100"
                                                            << "s -8 20|r 108" << 1;
        QTest::newRow("down from far above, shorter ticks") << "s 50 -2000000000|d 2000000080"
                                                            << "s 50 -8|d 88" << 1;
    }
    void hugeSegments()
    {
        QFETCH(QString, huge);
        QFETCH(QString, reference);
        QFETCH(int, tickLength);
        TPanel a(huge.split(u'|')), b(reference.split(u'|'));
        for (TPanel* p : {&a, &b}) {
            p->w.Network().SetInputs(0, true);
            if (tickLength)
                p->w.Network().SetTickLength(tickLength);
        }
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(a.w.Picture(), b.w.Picture());
            a.w.Network().Tick();
            b.w.Network().Tick();
        }
    }
};

VENTILON_TEST(TestPipeline)
#include "tst_pipeline.moc"
