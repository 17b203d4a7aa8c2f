// The editor control as the user sees it: its grabbed image, its caret, gutter and font.
#include "testmain.h"

#include "editor/memo.h"
#include "platform/dialogs.h"
#include "platform/errorreport.h"
#include "platform/errors.h"

#include <QPainter>
#include <QTest>

namespace {

const QColor kNavy(0, 0, 128);

QFont Mono13()
{
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(13);
    return f;
}

int Distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// An editor with the designer's look, shown off screen.
struct MemoFixture {
    TgwMemo memo;
    QImage shot;
    int source = 0, error = 0;
    explicit MemoFixture(const QStringList& lines, QSize size = QSize(300, 200))
    {
        memo.SetFont(Mono13());
        source = memo.Styles().Add(QColor(0, 204, 0), Qt::white, fsBold);
        error = memo.Styles().Add(Qt::yellow, Qt::red, fsBold);
        memo.SetLines(lines);
        memo.resize(size);
        memo.show();
        QCoreApplication::processEvents();
    }
    TgwCustomMemo& m() { return memo.Memo(); }
    void Grab() { shot = memo.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRect Cell(int col, int row) { return m().CellRect(col, row); }
    // Background of a view cell: its bottom pixel row holds no ink.
    QColor Bk(int col, int row)
    {
        const QRect r = Cell(col, row);
        return shot.pixelColor(r.center().x(), r.bottom());
    }
    bool HasInk(int col, int row, const QColor& ink)
    {
        const QRect r = Cell(col, row);
        const int span = Distance(ink, Bk(col, row));
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (Distance(shot.pixelColor(x, y), ink) * 3 < span)
                    return true;
        return false;
    }
    // The leftmost pixel column inside the frame that holds dark ink on row 0.
    int FirstInkX()
    {
        const QRect r = Cell(0, 0);
        for (int x = 2; x < shot.width(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y)
                if (shot.pixelColor(x, y).lightness() < 100)
                    return x;
        return -1;
    }
};

}  // namespace

class TestMemoWidgetPaint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void styledLineWithSelection()
    {
        MemoFixture f({QStringLiteral("s 0 70 s1"), QStringLiteral("r 30")});
        f.m().SetLineStyle(0, f.error);
        f.m().SetSelBounds(4, 0, 6, 0);  // "70"
        f.Grab();
        for (int c = 0; c < 20; ++c)
            QCOMPARE(f.Bk(c, 0), c == 4 || c == 5 ? kNavy : QColor(Qt::red));
        QVERIFY(f.HasInk(0, 0, Qt::yellow));
        QVERIFY(f.HasInk(4, 0, Qt::white));
        QVERIFY(f.HasInk(5, 0, Qt::white));
        QVERIFY(f.HasInk(7, 0, Qt::yellow));
        // The free row right of the text is in the style too, up to the text's edge.
        const QRect text = f.m().TextRect();
        QCOMPARE(f.shot.pixelColor(text.right(), f.Cell(0, 0).bottom()), QColor(Qt::red));
        QCOMPARE(f.Bk(0, 1), QColor(Qt::white));
    }

    void noHighlightPastLineEnd()
    {
        MemoFixture f({QStringLiteral("abcd"), QStringLiteral("ef"), QStringLiteral("ghijkl")});
        f.m().SetSelBounds(2, 0, 3, 2);
        f.Grab();
        QCOMPARE(f.Bk(1, 0), QColor(Qt::white));
        QCOMPARE(f.Bk(2, 0), kNavy);
        QCOMPARE(f.Bk(3, 0), kNavy);
        QCOMPARE(f.Bk(4, 0), QColor(Qt::white));
        QCOMPARE(f.Bk(1, 1), kNavy);
        QCOMPARE(f.Bk(2, 1), QColor(Qt::white));
        QCOMPARE(f.Bk(2, 2), kNavy);
        QCOMPARE(f.Bk(3, 2), QColor(Qt::white));
    }

    void rowsBelowTheTextInBkColor()
    {
        MemoFixture f({QStringLiteral("one"), QStringLiteral("two")});
        f.memo.SetBkColor(QColor(255, 255, 200));
        f.Grab();
        const QRect text = f.m().TextRect();
        for (int y = f.Cell(0, 2).top(); y <= text.bottom(); y += 3)
            for (int x = text.left(); x <= text.right(); x += 5)
                QCOMPARE(f.shot.pixelColor(x, y), QColor(255, 255, 200));
        QCOMPARE(f.Bk(5, 0), QColor(255, 255, 200));  // style 0 follows BkColor
    }

    // Attributes are asked for every line whose attributes are not valid, then kept.
    void lineAttributes()
    {
        QStringList lines;
        for (int i = 0; i < 60; ++i)
            lines << QStringLiteral("WWWW");
        MemoFixture f(lines);
        QList<int> asked;
        int attrChanges = 0;
        f.m().OnAttrChange = [&](TgwCustomMemo&) { ++attrChanges; };
        f.memo.OnGetLineAttrs = [&](TgwMemo&, int line, QString& attrs) {
            asked << line;
            attrs = QString(QChar(0)) + QChar(line % 2 ? f.error : f.source) + QChar(99);
        };
        f.Grab();
        QCOMPARE(asked.size(), 60);  // the lines out of view too
        QVERIFY(attrChanges > 0);
        QCOMPARE(f.Bk(0, 1), QColor(Qt::white));
        QCOMPARE(f.Bk(1, 1), QColor(Qt::red));
        QVERIFY(f.HasInk(1, 1, Qt::yellow));
        QVERIFY(f.HasInk(1, 0, QColor(0, 204, 0)));
        QCOMPARE(f.Bk(2, 1), QColor(Qt::white));  // an index naming no style is style 0
        QCOMPARE(f.Bk(3, 1), QColor(Qt::white));  // past the attributes
        asked.clear();
        f.Grab();
        QVERIFY(asked.isEmpty());
        f.m().SetLineAttrsValid(5, false);
        f.Grab();
        QCOMPARE(asked, QList<int>{5});
    }

    // Whatever the size, painting stays inside the control and nothing breaks.
    void tinySizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("empty") << QSize(0, 0);
        QTest::newRow("frame only") << QSize(4, 4);
        QTest::newRow("narrower than a bar") << QSize(12, 60);
        QTest::newRow("one row") << QSize(100, 40);
    }
    void tinySizes()
    {
        QFETCH(QSize, size);
        MemoFixture f({QStringLiteral("abc"), QStringLiteral("def")}, size);
        f.memo.SetGutterWidth(8);
        f.memo.View().FocusIn();
        f.m().PlaceCaret(2, 1);
        f.memo.Scroll(f.memo.View().VertBar(), 1);
        f.Grab();
        QCOMPARE(f.shot.size(), size.expandedTo(QSize(0, 0)));
    }

    void nothingPaintedWhileUpdating()
    {
        MemoFixture f({QStringLiteral("text")});
        QImage img(f.memo.size(), QImage::Format_RGB32);
        img.fill(Qt::magenta);
        f.m().Lines().BeginUpdate();
        {
            QPainter p(&img);
            f.memo.View().Paint(p, img.rect());
        }
        QCOMPARE(img.pixelColor(10, 10), QColor(Qt::magenta));
        QCOMPARE(img.pixelColor(0, 0), QColor(Qt::magenta));
        f.m().Lines().EndUpdate();
    }

    void frameAndScrollBarCorner()
    {
        MemoFixture f({QStringLiteral("x")});
        f.Grab();
        const int w = f.memo.width(), h = f.memo.height();
        QCOMPARE(f.shot.pixelColor(5, 0), QColor(128, 128, 128));
        QCOMPARE(f.shot.pixelColor(5, 1), QColor(Qt::black));
        QCOMPARE(f.shot.pixelColor(5, h - 1), QColor(Qt::white));
        QCOMPARE(f.shot.pixelColor(w - 2, 5), QColor(208, 208, 208));
        QCOMPARE(f.shot.pixelColor(w - 10, h - 10), QColor(192, 192, 192));  // between the bars
        // The vertical bar's up arrow: its tip at ((16 - 8) / 2 + 3, 4 + 2) from the button.
        const TgwIntScrollBar& v = f.memo.View().VertBar();
        QCOMPARE(f.shot.pixelColor(v.Left + 1 + 4 + 3, v.Top + 4 + 2), QColor(Qt::black));
        QCOMPARE(f.shot.pixelColor(v.Left + 1 + 4 + 2, v.Top + 4 + 2), QColor(192, 192, 192));
        // The horizontal bar's right arrow: a column of seven at x = 2 in the picture.
        const TgwIntScrollBar& hb = f.memo.View().HorzBar();
        const int ax = hb.Left + hb.Width - 16 + 4 + 2, ay = hb.Top + 1 + (16 - 8) / 2;
        for (int y = 0; y < 7; ++y)
            QCOMPARE(f.shot.pixelColor(ax, ay + y), QColor(Qt::black));
        QCOMPARE(f.shot.pixelColor(ax + 3, ay + 2), QColor(192, 192, 192));
        QCOMPARE(f.shot.pixelColor(ax + 3, ay + 3), QColor(Qt::black));
    }

    // 100 lines with 20 visible: Max 80 and a thumb of a fifth of the track.
    void thumbFor100Lines()
    {
        QStringList lines;
        for (int i = 0; i < 100; ++i)
            lines << QString::number(i);
        MemoFixture f(lines);
        const int lh = f.m().LineHeight();
        f.memo.resize(300, 20 * lh + 1 + 4 + 16);
        QCoreApplication::processEvents();
        QCOMPARE(f.m().PageRows(), 20);
        f.Grab();
        const TgwIntScrollBar& v = f.memo.View().VertBar();
        QCOMPARE(v.Max, 80);
        QCOMPARE(v.Total, 100);
        const int track = v.Height - 32;
        QRect th;
        QVERIFY(v.ThumbRect(th));
        QCOMPARE(th.height(), std::max(8, qRound(track * 20 / 100.0)));
        QCOMPARE(th.top(), v.Top + 16);
        // Painted: white top-left edge, silver body, pattern right below it.
        QCOMPARE(f.shot.pixelColor(th.left() + 3, th.top()), QColor(Qt::white));
        QCOMPARE(f.shot.pixelColor(th.left() + 5, th.center().y()), QColor(192, 192, 192));
        QCOMPARE(f.shot.pixelColor(th.right(), th.center().y()), QColor(128, 128, 128));
        f.memo.Scroll(f.memo.View().VertBar(), 80);
        QVERIFY(v.ThumbRect(th));
        QCOMPARE(th.bottom() + 1, v.Top + v.Height - 16);
    }

    void gutterMovesTheText_data()
    {
        QTest::addColumn<int>("gutter");
        QTest::addColumn<int>("shift");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("1") << 1 << 0;
        QTest::newRow("2") << 2 << 0;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("20") << 20 << 20;
    }
    void gutterMovesTheText()
    {
        QFETCH(int, gutter);
        QFETCH(int, shift);
        MemoFixture plain({QStringLiteral("WWW")});
        plain.Grab();
        MemoFixture f({QStringLiteral("WWW")});
        f.memo.SetGutterWidth(gutter);
        QCoreApplication::processEvents();
        f.Grab();
        QCOMPARE(f.m().TextRect().left(), plain.m().TextRect().left() + shift);
        QCOMPARE(f.FirstInkX(), plain.FirstInkX() + shift);
        if (gutter >= 3) {
            QCOMPARE(f.shot.pixelColor(2 + gutter - 1, 10), QColor(128, 128, 128));
            QCOMPARE(f.shot.pixelColor(2 + gutter - 2, 10), QColor(Qt::white));
            QCOMPARE(f.shot.pixelColor(2, 10), f.memo.GutterColor());
        }
    }

    void gutterEvents()
    {
        MemoFixture f({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        f.memo.SetGutterWidth(12);
        f.memo.SetGutterColor(QColor(10, 20, 30));
        QList<QPair<int, QRect>> drawn;
        f.memo.OnGutterDraw = [&](TgwMemo& s, QPainter& c, int line, const QRect& r) {
            QCOMPARE(&s, &f.memo);
            drawn << qMakePair(line, r);
            c.fillRect(r, Qt::green);
        };
        QList<int> clicked;
        f.memo.OnGutterClick = [&](TgwMemo&, int line) { clicked << line; };
        f.m().SetTopLine(1);
        f.Grab();
        const int lh = f.m().LineHeight();
        QCOMPARE(drawn.size(), 2);  // lines 1 and 2: those that exist
        QCOMPARE(drawn[0].first, 1);
        QCOMPARE(drawn[1].second, QRect(QPoint(2, 2 + lh), QPoint(2 + 12 - 3, 2 + 2 * lh - 1)));
        QCOMPARE(f.shot.pixelColor(4, 2 + lh + 1), QColor(Qt::green));
        QCOMPARE(f.shot.pixelColor(4, 2 + 2 * lh + 1), QColor(10, 20, 30));  // below the text
        QTest::mouseClick(&f.memo, Qt::LeftButton, {}, QPoint(5, 2 + lh + 2));
        QTest::mouseClick(&f.memo, Qt::LeftButton, {}, QPoint(5, 2 + 5 * lh));  // below the last line
        QCOMPARE(clicked, QList<int>{2});

        // All rows in one call, in place of one per line.
        QList<QList<int>> painted;
        f.memo.OnGutterPaint = [&](TgwMemo& s, QPainter& c, int first, int count, const QRect& rows) {
            QCOMPARE(&s, &f.memo);
            painted << QList<int>{first, count, rows.left(), rows.top(), rows.width(), rows.height()};
            c.fillRect(rows, Qt::blue);
        };
        drawn.clear();
        f.Grab();
        QVERIFY(drawn.isEmpty());
        QCOMPARE(painted, (QList<QList<int>>{{1, 2, 2, 2, 10, f.m().TextRect().height()}}));
        QCOMPARE(f.shot.pixelColor(4, 2 + 2 * lh + 1), QColor(Qt::blue));  // the background is its own
        QCOMPARE(f.shot.pixelColor(2 + 12 - 1, 10), QColor(128, 128, 128));
    }

    void proportionalFontIsRefusedSilently()
    {
        MemoFixture f({QStringLiteral("x")});
        const int cw = f.m().CharWidth();
        platform::TScriptedDialogs dialogs;
        platform::SetDialogs(&dialogs);
        QFont sans(QStringLiteral("Liberation Sans"));
        sans.setPixelSize(13);
        try {
            f.memo.SetFont(sans);
            QFAIL("a proportional font was taken");
        } catch (const EAbort& e) {
            QCOMPARE(e.Message(), QStringLiteral("Monospace font required"));
        }
        QVERIFY(!platform::Guarded([&] { f.memo.SetFont(sans); }));
        platform::SetDialogs(nullptr);
        QVERIFY(dialogs.Log.empty());
        QCOMPARE(f.memo.Font().family(), Mono13().family());
        QCOMPARE(f.m().CharWidth(), cw);
        // A bigger fixed-pitch font is taken and measured.
        QFont big = Mono13();
        big.setPixelSize(20);
        f.memo.SetFont(big);
        QVERIFY(f.m().CharWidth() > cw);
        QCOMPARE(f.m().LineHeight(), QFontMetrics(big).height() + 1);
    }

    void caretShowsAndBlinks()
    {
        MemoFixture f({QStringLiteral("abc"), QStringLiteral("def")});
        f.m().PlaceCaret(1, 1);
        TgwMemoView& v = f.memo.View();
        v.FocusOut();
        QVERIFY(!v.CaretShown());
        v.FocusIn();
        QVERIFY(v.CaretShown());
        const QRect cell = f.Cell(1, 1);
        QCOMPARE(v.CaretRect(), QRect(cell.left(), cell.top() + 1, 2, f.m().LineHeight() - 2));
        QVERIFY(v.BlinkTimer().isActive());
        f.Grab();
        QCOMPARE(f.shot.pixelColor(cell.left(), cell.bottom() - 1), QColor(Qt::black));  // white inverted
        QCOMPARE(f.shot.pixelColor(cell.left() + 2, cell.bottom()), QColor(Qt::white));
        v.Blink();
        f.Grab();
        QCOMPARE(f.shot.pixelColor(cell.left(), cell.bottom() - 1), QColor(Qt::white));
        v.Blink();
        // Inside a selection the caret inverts the selection's colours.
        f.m().SetSelBounds(0, 1, 3, 1);
        f.Grab();
        QCOMPARE(f.shot.pixelColor(cell.left(), cell.bottom() - 1), QColor(255, 255, 127));
        v.FocusOut();
        QVERIFY(!v.CaretShown());
        QVERIFY(!v.BlinkTimer().isActive());
    }

    void hiddenCaret()
    {
        MemoFixture f({QStringLiteral("abc")});
        TgwMemoView& v = f.memo.View();
        v.FocusIn();
        QVERIFY(v.CaretShown());
        f.memo.SetHiddenCaret(true);
        QVERIFY(!v.CaretShown());
        f.m().KeyPress(u'x');  // typing works, the caret stays hidden
        QCOMPARE(f.m().Line(0), QStringLiteral("xabc"));
        QVERIFY(!v.CaretShown());
        f.memo.SetHiddenCaret(false);
        QVERIFY(v.CaretShown());
        QCOMPARE(v.CaretRect().left(), f.Cell(1, 0).left());
    }

    void cursorOverTextAndElsewhere()
    {
        MemoFixture f({QStringLiteral("abc")});
        QTest::mouseMove(&f.memo, QPoint(40, 20));
        QCOMPARE(f.memo.cursor().shape(), Qt::IBeamCursor);
        QTest::mouseMove(&f.memo, QPoint(f.memo.width() - 8, 40));  // the vertical bar
        QCOMPARE(f.memo.cursor().shape(), Qt::ArrowCursor);
    }
};
VENTILON_TEST(TestMemoWidgetPaint)

#include "tst_paintmemo.moc"
