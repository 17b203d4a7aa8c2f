// The editor's own scroll bars: pictures, thumb geometry and the mouse.
#include "testmain.h"

#include "editor/intscroll.h"

#include <QPainter>
#include <QTest>
#include <vector>

namespace {

struct FakeHost : IScrollBarHost {
    std::vector<int> scrolls;  // deltas
    std::vector<int> pages;
    std::vector<QRect> invalidated;
    TgwIntScrollBar* bar = nullptr;
    void Scroll(TgwIntScrollBar& b, int delta) override
    {
        scrolls.push_back(delta);
        b.Position = std::clamp(b.Position + delta, 0, b.Max);
    }
    void ScrollPage(TgwIntScrollBar&, int p) override { pages.push_back(p); }
    void InvalidateRect(const QRect& r) override { invalidated.push_back(r); }
};

// A vertical bar 16 x 232 at (100, 2): track 200 pixels; 100 lines with 20 visible.
void SetUpVertical(TgwIntScrollBar& b)
{
    b.Left = 100;
    b.Top = 2;
    b.Width = 16;
    b.Height = 232;
    b.Total = 100;
    b.Max = 80;
}

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kSilver = qRgb(192, 192, 192);

}  // namespace

class TestScrollBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pictures()
    {
        const QImage& up = scrollpics::UpArrow();
        QCOMPARE(up.size(), QSize(7, 8));
        const int from[4] = {3, 2, 1, 0}, to[4] = {3, 4, 5, 6};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 7; ++x) {
                const bool black = y >= 2 && y <= 5 && x >= from[y - 2] && x <= to[y - 2];
                QCOMPARE(up.pixel(x, y), black ? kBlack : kSilver);
            }
        // Down is up turned over within rows 2..5; left and right are their transposes.
        for (int k = 0; k < 4; ++k)
            for (int a = 0; a < 7; ++a) {
                QCOMPARE(scrollpics::DownArrow().pixel(a, 2 + k), up.pixel(a, 5 - k));
                QCOMPARE(scrollpics::LeftArrow().pixel(2 + k, a), up.pixel(a, 2 + k));
                QCOMPARE(scrollpics::RightArrow().pixel(2 + k, a), up.pixel(a, 5 - k));
            }
        QCOMPARE(scrollpics::LeftArrow().size(), QSize(8, 7));
        const QImage& t = scrollpics::TrackPattern();
        QCOMPARE(t.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(t.pixel(1, 0), kSilver);
        QCOMPARE(t.pixel(7, 6), kSilver);
        QCOMPARE(t.pixel(7, 7), qRgb(255, 255, 255));
    }

    void thumb_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("length");  // of the bar
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("thumbLength");  // 0: no thumb
        QTest::addColumn<int>("offset");
        const int V = TgwIntScrollBar::sbVertical, H = TgwIntScrollBar::sbHorizontal;
        QTest::newRow("100 lines, 20 visible, top") << V << 232 << 100 << 80 << 0 << 40 << 16;
        QTest::newRow("100 lines, 20 visible, middle") << V << 232 << 100 << 80 << 40 << 40 << 96;
        QTest::newRow("100 lines, 20 visible, end") << V << 232 << 100 << 80 << 80 << 40 << 176;
        QTest::newRow("half rounds to even down") << V << 232 << 80 << 64 << 1 << 40 << 18;
        QTest::newRow("half rounds to even up") << V << 232 << 80 << 64 << 3 << 40 << 24;
        QTest::newRow("at least 8 pixels") << V << 232 << 1000 << 980 << 0 << 8 << 16;
        QTest::newRow("max 0: none") << V << 232 << 10 << 0 << 0 << 0 << 0;
        QTest::newRow("thumb would fill a short track") << V << 40 << 100 << 80 << 0 << 0 << 0;
        QTest::newRow("horizontal") << H << 232 << 100 << 80 << 40 << 40 << 96;
    }
    void thumb()
    {
        QFETCH(int, kind);
        QFETCH(int, length);
        QFETCH(int, total);
        QFETCH(int, max);
        QFETCH(int, position);
        QFETCH(int, thumbLength);
        QFETCH(int, offset);
        TgwIntScrollBar b(kind, nullptr);
        b.Left = 10;
        b.Top = 20;
        (b.Vertical() ? b.Height : b.Width) = length;
        (b.Vertical() ? b.Width : b.Height) = 16;
        b.Total = total;
        b.Max = max;
        b.Position = position;
        QRect r;
        QCOMPARE(b.ThumbRect(r), thumbLength > 0);
        if (thumbLength == 0) {
            QVERIFY(b.PageBeforeRect().isNull());
            return;
        }
        if (b.Vertical())
            QCOMPARE(r, QRect(11, 20 + offset, 15, thumbLength));
        else
            QCOMPARE(r, QRect(10 + offset, 21, thumbLength, 15));
    }

    // A click scrolls once, on release over the pressed part.
    void arrowClick_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("scroll");
        QTest::addColumn<int>("page");
        QTest::newRow("first arrow") << QPoint(108, 2) << 1 << -1 << 0;
        QTest::newRow("first arrow, bottom edge") << QPoint(116, 18) << 1 << -1 << 0;
        QTest::newRow("second arrow") << QPoint(108, 233) << 2 << 1 << 0;
        QTest::newRow("page area after the thumb") << QPoint(108, 150) << 4 << 0 << 1;
    }
    void arrowClick()
    {
        QFETCH(QPoint, at);
        QFETCH(int, part);
        QFETCH(int, scroll);
        QFETCH(int, page);
        FakeHost h;
        TgwIntScrollBar b(TgwIntScrollBar::sbVertical, &h);
        SetUpVertical(b);
        QVERIFY(b.MouseDown(Qt::LeftButton, {}, at.x(), at.y()));
        QCOMPARE(b.PressedPart, part);
        QVERIFY(h.scrolls.empty() && h.pages.empty());
        QCOMPARE(h.invalidated.size(), size_t(1));
        QCOMPARE(h.invalidated[0], b.PartRect(part));
        QVERIFY(!b.MouseMove({}, at.x(), at.y()));  // moving within the part keeps it pressed
        QVERIFY(b.MouseUp(Qt::LeftButton, {}, at.x(), at.y()));
        QCOMPARE(b.PressedPart, 0);
        QCOMPARE(h.scrolls, scroll ? std::vector<int>{scroll} : std::vector<int>{});
        QCOMPARE(h.pages, page ? std::vector<int>{page} : std::vector<int>{});
        QCOMPARE(h.invalidated.size(), size_t(2));
    }

    void leavingThePartCancels()
    {
        FakeHost h;
        TgwIntScrollBar b(TgwIntScrollBar::sbVertical, &h);
        SetUpVertical(b);
        QVERIFY(b.MouseDown(Qt::LeftButton, {}, 108, 5));
        QVERIFY(b.MouseMove({}, 108, 120));  // off the arrow: released, taken
        QCOMPARE(b.PressedPart, 0);
        QVERIFY(!b.MouseMove({}, 108, 5));  // back on it: not pressed again
        QCOMPARE(b.PressedPart, 0);
        QVERIFY(!b.MouseUp(Qt::LeftButton, {}, 108, 5));
        QVERIFY(h.scrolls.empty());
    }

    void pressOutsideOrOnEmptyBar()
    {
        FakeHost h;
        TgwIntScrollBar b(TgwIntScrollBar::sbVertical, &h);
        SetUpVertical(b);
        QVERIFY(!b.MouseDown(Qt::LeftButton, {}, 50, 50));
        QVERIFY(!b.MouseDown(Qt::LeftButton, {}, 100, 50));  // the bar's silver edge line
        b.Max = 0;                                           // no thumb: the track takes nothing
        QVERIFY(!b.MouseDown(Qt::LeftButton, {}, 108, 120));
        TgwIntScrollBar none(TgwIntScrollBar::sbVertical, &h);
        QVERIFY(!none.MouseDown(Qt::LeftButton, {}, 0, 0));
        QVERIFY(!none.MouseMove({}, 0, 0));
    }

    void dragThumb()
    {
        FakeHost h;
        TgwIntScrollBar b(TgwIntScrollBar::sbVertical, &h);
        SetUpVertical(b);  // thumb 40 at y = 18
        QVERIFY(b.MouseDown(Qt::LeftButton, {}, 105, 28));
        QCOMPARE(b.PressedPart, int(TgwIntScrollBar::spThumb));
        QCOMPARE(b.GrabY, 10);
        QVERIFY(h.invalidated.empty());
        QVERIFY(b.MouseMove({}, 105, 28 + 80));  // half of the free track: position 40
        QCOMPARE(h.scrolls, std::vector<int>{40});
        QVERIFY(b.MouseMove({}, 105, 28 + 82));  // 82 * 80 / 160 = 41
        QCOMPARE(h.scrolls, (std::vector<int>{40, 1}));
        QVERIFY(b.MouseMove({}, 105, 28 + 82));  // same place: nothing more
        QCOMPARE(h.scrolls.size(), size_t(2));
        QVERIFY(b.MouseUp(Qt::LeftButton, {}, 105, 110));
        QCOMPARE(b.PressedPart, 0);
        QVERIFY(!b.MouseMove({}, 105, 200));
    }

    void paintedParts()
    {
        TgwIntScrollBar b(TgwIntScrollBar::sbVertical, nullptr);
        SetUpVertical(b);
        b.Left = 0;
        b.Top = 0;
        QImage img(16, 232, QImage::Format_RGB32);
        img.fill(Qt::red);
        {
            QPainter p(&img);
            b.Paint(p);
        }
        // Silver edge line, white/grey button frame, arrow at ((16 - 8) / 2 + 1, 4).
        QCOMPARE(img.pixel(0, 100), kSilver);
        QCOMPARE(img.pixel(1, 0), qRgb(255, 255, 255));
        QCOMPARE(img.pixel(15, 5), qRgb(128, 128, 128));
        QCOMPARE(img.pixel(1 + 4 + 3, 4 + 2), kBlack);  // the up arrow's tip
        QCOMPARE(img.pixel(1 + 4 + 2, 4 + 2), kSilver);
        QCOMPARE(img.pixel(1 + 4, 216 + 4 + 2), kBlack);  // the down arrow's wide row
        QCOMPARE(img.pixel(8, 17 + 8), kSilver);          // thumb body
        QCOMPARE(img.pixel(2, 100), scrollpics::TrackPattern().pixel(2, 100 % 8));

        b.PressedPart = TgwIntScrollBar::spFirstArrow;
        b.Position = 40;  // page area before the thumb now exists
        img.fill(Qt::red);
        {
            QPainter p(&img);
            b.Paint(p);
        }
        QCOMPARE(img.pixel(1, 0), qRgb(128, 128, 128));         // pressed: grey outline
        QCOMPARE(img.pixel(1 + 4 + 3 + 1, 4 + 2 + 1), kBlack);  // arrow shifted by one
        b.PressedPart = TgwIntScrollBar::spPageBefore;
        {
            QPainter p(&img);
            b.Paint(p);
        }
        QCOMPARE(img.pixel(8, 50), qRgb(128, 128, 128));
    }
};
VENTILON_TEST(TestScrollBar)

#include "tst_scrollbar.moc"
