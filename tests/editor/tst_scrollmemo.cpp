// Scrolling the editor: its own scroll bars under the mouse, the wheel, the pull-back at the end.
#include "testmain.h"

#include "editor/memo.h"

#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

namespace {

QStringList Numbered(int n, int width = 0)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("line %1").arg(i, width);
    return l;
}

// An editor that remembers what it was asked to paint.
class ProbeMemo : public TgwMemo {
public:
    QRegion Painted;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        Painted += e->region();
        TgwMemo::paintEvent(e);
    }
};

// 100 lines, 20 whole rows visible.
struct ScrollFixture {
    ProbeMemo memo;
    explicit ScrollFixture(const QStringList& lines = Numbered(100), int rows = 20)
    {
        QFont f(QStringLiteral("Courier New"));
        f.setPixelSize(13);
        memo.SetFont(f);
        memo.SetLines(lines);
        Resize(rows);
        memo.show();
        QCoreApplication::processEvents();
    }
    TgwCustomMemo& m() { return memo.Memo(); }
    TgwIntScrollBar& vbar() { return memo.View().VertBar(); }
    TgwIntScrollBar& hbar() { return memo.View().HorzBar(); }
    void Resize(int rows)
    {
        memo.resize(300, rows * m().LineHeight() + 1 + 4 + 16);
        QCoreApplication::processEvents();
    }
    QPoint Center(const QRect& r) { return r.center(); }
    void Wheel(TgwMemo& target, int delta)
    {
        const QPointF at(50, 20);
        QWheelEvent ev(at, target.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(&target, &ev);
    }
};

}  // namespace

class TestMemoScrolling : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { ResetWheelAccumulator(); }

    void clickScrollsOnReleaseOverThePart()
    {
        ScrollFixture f;
        QCOMPARE(f.m().PageRows(), 20);
        const QPoint down = f.Center(f.vbar().SecondArrowRect());
        QTest::mousePress(&f.memo, Qt::LeftButton, {}, down);
        QCOMPARE(f.vbar().PressedPart, int(TgwIntScrollBar::spSecondArrow));
        QCOMPARE(f.m().TopLine(), 0);  // nothing yet
        QTest::mouseRelease(&f.memo, Qt::LeftButton, {}, down);
        QCOMPARE(f.m().TopLine(), 1);
        QCOMPARE(f.vbar().Position, 1);

        // Off the arrow and back before releasing: no scroll.
        QTest::mousePress(&f.memo, Qt::LeftButton, {}, down);
        QTest::mouseMove(&f.memo, QPoint(down.x(), 30));
        QCOMPARE(f.vbar().PressedPart, 0);
        QTest::mouseMove(&f.memo, down);
        QTest::mouseRelease(&f.memo, Qt::LeftButton, {}, down);
        QCOMPARE(f.m().TopLine(), 1);

        const QPoint up = f.Center(f.vbar().FirstArrowRect());
        QTest::mouseClick(&f.memo, Qt::LeftButton, {}, up);
        QCOMPARE(f.m().TopLine(), 0);
        QTest::mouseClick(&f.memo, Qt::LeftButton, {}, up);  // at the top already
        QCOMPARE(f.m().TopLine(), 0);

        QTest::mouseClick(&f.memo, Qt::LeftButton, {}, f.Center(f.vbar().PageAfterRect()));
        QCOMPARE(f.m().TopLine(), 20);  // one page
        // A press on a bar never reaches the text.
        QCOMPARE(f.m().CaretY(), 20);
        QVERIFY(!f.m().MouseSelecting());
    }

    void shortTextHasNoThumbAndDoesNotScroll()
    {
        ScrollFixture f(Numbered(5));
        QCOMPARE(f.vbar().Max, 0);
        QRect th;
        QVERIFY(!f.vbar().ThumbRect(th));
        QTest::mouseClick(&f.memo, Qt::LeftButton, {}, f.Center(f.vbar().SecondArrowRect()));
        QCOMPARE(f.m().TopLine(), 0);
    }

    void draggingTheThumb()
    {
        ScrollFixture f;
        QRect th;
        QVERIFY(f.vbar().ThumbRect(th));
        const QPoint grab = th.center();
        QTest::mousePress(&f.memo, Qt::LeftButton, {}, grab);
        const int track = f.vbar().TrackLength() - th.height();
        // Quick moves, no paint between them: each is measured from where the view now is.
        QTest::mouseMove(&f.memo, grab + QPoint(0, track / 4));
        QTest::mouseMove(&f.memo, grab + QPoint(0, track / 2));
        QCOMPARE(f.m().TopLine(), qRound(double(track / 2) * 80 / track));
        QTest::mouseMove(&f.memo, grab + QPoint(0, track * 3));
        QCOMPARE(f.m().TopLine(), 80);  // clamped at the end
        QTest::mouseRelease(&f.memo, Qt::LeftButton, {}, grab + QPoint(0, track * 3));
        QCOMPARE(f.vbar().PressedPart, 0);
    }

    void caretFollowsTheView()
    {
        ScrollFixture f;
        f.m().PlaceCaret(3, 0);
        f.memo.Scroll(f.vbar(), 5);
        QCOMPARE(f.m().CaretY(), 5);
        f.m().PlaceCaret(3, 24);
        QCOMPARE(f.m().TopLine(), 5);
        f.memo.Scroll(f.vbar(), -5);
        QCOMPARE(f.m().CaretY(), f.m().LastLine());
        QCOMPARE(f.m().CaretY(), 19);
    }

    void wheel_data()
    {
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<int>("notches");  // lines moved, in notches (negative: up)
        QTest::newRow("one notch up") << QList<int>{120} << -1;
        QTest::newRow("one notch down") << QList<int>{-120} << 1;
        QTest::newRow("half a notch") << QList<int>{60} << 0;
        QTest::newRow("two halves") << QList<int>{60, 60} << -1;
        QTest::newRow("fine steps") << QList<int>{30, 30, 30, 30, 30} << -1;
        QTest::newRow("a fast flick") << QList<int>{360} << -3;
        QTest::newRow("back and forth") << QList<int>{60, -60, 60} << 0;
    }
    void wheel()
    {
        QFETCH(QList<int>, deltas);
        QFETCH(int, notches);
        ScrollFixture f;
        f.memo.Scroll(f.vbar(), 40);
        for (int d : deltas)
            f.Wheel(f.memo, d);
        QCOMPARE(f.m().TopLine(), 40 + notches * WheelLinesPerNotch());
    }

    void wheelAccumulatorIsShared()
    {
        ScrollFixture a, b;
        a.memo.Scroll(a.vbar(), 40);
        b.memo.Scroll(b.vbar(), 40);
        a.Wheel(a.memo, 60);
        b.Wheel(b.memo, 60);
        QCOMPARE(a.m().TopLine(), 40);
        QCOMPARE(b.m().TopLine(), 40 - WheelLinesPerNotch());
    }

    void wheelWithoutVerticalBar()
    {
        ScrollFixture f;
        f.memo.SetScrollBars(ssHorizontal);
        f.m().PlaceCaret(0, 40);
        const int top = f.m().TopLine();
        f.Wheel(f.memo, -120);
        QCOMPARE(f.m().TopLine(), top);
    }

    void linesPerNotch_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("lines");
        QTest::newRow("negative") << -1 << 3;
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("100") << 100 << 100;
        QTest::newRow("too many") << 101 << 3;
    }
    void linesPerNotch()
    {
        QFETCH(int, setting);
        QFETCH(int, lines);
        QCOMPARE(NormalizeWheelLines(setting), lines);
    }

    void growingAtTheEndPullsTheViewUp()
    {
        ScrollFixture f;
        f.memo.Scroll(f.vbar(), 80);
        QCOMPARE(f.m().TopLine(), 80);
        QCOMPARE(f.m().LastLine(), 99);
        f.Resize(30);
        QCOMPARE(f.m().TopLine(), 70);
        QCOMPARE(f.m().LastLine(), 99);
        QCOMPARE(f.vbar().Max, 70);
        f.Resize(120);  // taller than the text: back to the top
        QCOMPARE(f.m().TopLine(), 0);
        QCOMPARE(f.vbar().Max, 0);
    }

    void horizontalRange()
    {
        QStringList lines = Numbered(3);
        lines << QString(100, QLatin1Char('x'));
        ScrollFixture f(lines);
        const int cols = f.m().PageCols();
        QCOMPARE(f.hbar().Total, 100);
        QCOMPARE(f.hbar().Max, 100 - cols + 3);
        QTest::mouseClick(&f.memo, Qt::LeftButton, {}, f.Center(f.hbar().SecondArrowRect()));
        QCOMPARE(f.m().LeftCol(), 1);
        f.memo.Scroll(f.hbar(), 1000);
        QCOMPARE(f.m().LeftCol(), f.hbar().Max);
        // Past the end of every line the range ends where the view stands, so it can go back.
        f.m().SetLines(Numbered(3));
        f.m().SetLeftCol(10);
        f.memo.View().UpdateScrollBars();
        QCOMPARE(f.hbar().Max, 10);
        f.memo.Scroll(f.hbar(), -10);
        f.memo.View().UpdateScrollBars();
        QCOMPARE(f.hbar().Max, 0);
    }

    // A one-line scroll moves the pixels and paints only what was uncovered.
    void scrollMovesPixels_data()
    {
        QTest::addColumn<bool>("caret");
        QTest::newRow("caret hidden") << false;
        QTest::newRow("caret shown, travelling with its line") << true;
    }
    void scrollMovesPixels()
    {
        QFETCH(bool, caret);
        ScrollFixture f;
        f.memo.View().FocusOut();
        if (caret) {
            f.m().PlaceCaret(2, 8);
            f.memo.View().FocusIn();
            QVERIFY(f.memo.View().CaretShown());
        }
        f.m().SetSelBounds(1, 3, 4, 6);
        f.memo.repaint();
        f.memo.Painted = QRegion();
        f.memo.Scroll(f.vbar(), 1);
        QCoreApplication::processEvents();
        const QRect text = f.m().TextRect();
        const int lh = f.m().LineHeight();
        QVERIFY(!f.memo.Painted.contains(QPoint(text.left() + 20, text.top() + 5 * lh)));
        QVERIFY(f.memo.Painted.contains(QPoint(text.left() + 20, text.top() + 19 * lh + 2)));
        // What is on screen equals a fresh paint of the new view.
        const QImage screen =
            f.memo.screen()->grabWindow(f.memo.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = f.memo.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(screen.copy(text), fresh.copy(text));
    }
};
VENTILON_TEST(TestMemoScrolling)

#include "tst_scrollmemo.moc"
