// Painting rows of the editor's text: styles, attributes and the selection, pixel by pixel.
#include "testmain.h"

#include "editor/memopaint.h"
#include "editor/stylelist.h"

#include <QPainter>
#include <QTest>

namespace {

const QColor kNavy(0, 0, 128);

struct RowFixture {
    TMemoPainter painter;
    TStyleList styles;
    QImage out;
    RowFixture()
    {
        QFont f(QStringLiteral("Courier New"));
        f.setPixelSize(13);
        painter.SetFont(f);
        styles.Add(Qt::black, Qt::white, 0);
        styles.Add(Qt::yellow, Qt::red, fsBold);     // 1
        styles.Add(QColor(0, 204, 0), Qt::cyan, 0);  // 2
    }
    int cw() const { return painter.CharWidth(); }
    void Paint(const TMemoPainter::TRow& row, int leftCol = 0, int width = 200)
    {
        out = QImage(width, painter.LineHeight(), QImage::Format_RGB32);
        out.fill(Qt::magenta);
        QPainter p(&out);
        painter.PaintRow(p, QPoint(0, 0), width, row, leftCol, styles);
    }
    // The background of cell c: its bottom pixel row is never touched by a glyph.
    QColor Bk(int c) const { return out.pixelColor(c * cw() + cw() / 2, out.height() - 1); }
    // Glyphs are smoothed, so ink is a pixel much nearer the ink colour than the cell's background.
    bool HasInk(int c, const QColor& ink) const
    {
        const QColor bk = Bk(c);
        const int span = Distance(ink, bk);
        for (int y = 0; y < out.height(); ++y)
            for (int x = c * cw(); x < (c + 1) * cw(); ++x)
                if (Distance(out.pixelColor(x, y), ink) * 3 < span)
                    return true;
        return false;
    }
    static int Distance(const QColor& a, const QColor& b)
    {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    }
};

}  // namespace

class TestMemoPaint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void selectedSpan_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("sel");  // x1 y1 x2 y2, ordered
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("one line") << 3 << 10 << QList<int>{2, 3, 5, 3} << 2 << 5;
        QTest::newRow("one line, end past the text") << 3 << 4 << QList<int>{2, 3, 9, 3} << 2 << 4;
        QTest::newRow("first of several") << 3 << 6 << QList<int>{2, 3, 1, 5} << 2 << 6;
        QTest::newRow("first, start past the text") << 3 << 6 << QList<int>{8, 3, 1, 5} << 6 << 6;
        QTest::newRow("between") << 4 << 7 << QList<int>{2, 3, 1, 5} << 0 << 7;
        QTest::newRow("last") << 5 << 7 << QList<int>{2, 3, 1, 5} << 0 << 1;
        QTest::newRow("outside") << 6 << 7 << QList<int>{2, 3, 1, 5} << 0 << 0;
        QTest::newRow("empty selection") << 3 << 7 << QList<int>{2, 3, 2, 3} << 0 << 0;
    }
    void selectedSpan()
    {
        QFETCH(int, line);
        QFETCH(int, n);
        QFETCH(QList<int>, sel);
        QFETCH(int, from);
        QFETCH(int, to);
        const TSelSpan s = SelectedSpan(line, n, sel[0], sel[1], sel[2], sel[3]);
        if (from == to)
            QVERIFY(s.Empty());
        else
            QCOMPARE(QList<int>({s.From, s.To}), QList<int>({from, to}));
    }

    // A line style colours the whole row; only the selected cells show the selection colours.
    void lineStyleWithSelection()
    {
        RowFixture f;
        const QString text = QStringLiteral("sWWWWWW");
        TMemoPainter::TRow row;
        row.Text = text;
        row.LineStyle = 1;
        row.Sel = {3, 5};
        f.Paint(row);
        for (int c = 0; c < 20; ++c) {
            const bool sel = c == 3 || c == 4;
            QCOMPARE(f.Bk(c), sel ? kNavy : QColor(Qt::red));
            if (c >= 1 && c < text.size())
                QVERIFY2(f.HasInk(c, sel ? QColor(Qt::white) : QColor(Qt::yellow)), qPrintable(QString::number(c)));
        }
        QCOMPARE(f.out.pixelColor(199, 0), QColor(Qt::red));  // free space right of the text
    }

    void selectionStopsAtTheLineEnd()
    {
        RowFixture f;
        const QString text = QStringLiteral("WWWW");
        TMemoPainter::TRow row;
        row.Text = text;
        row.Sel = SelectedSpan(0, 4, 2, 0, 3, 1);  // continues on the next line
        f.Paint(row);
        QCOMPARE(f.Bk(1), QColor(Qt::white));
        QCOMPARE(f.Bk(2), kNavy);
        QCOMPARE(f.Bk(3), kNavy);
        for (int c = 4; c < 20; ++c)
            QCOMPARE(f.Bk(c), QColor(Qt::white));
        QVERIFY(f.HasInk(0, Qt::black));
    }

    void rowBelowTheText()
    {
        RowFixture f;
        f.painter.BkColor = QColor(255, 255, 224);
        TMemoPainter::TRow row;
        row.PastEnd = true;
        f.Paint(row);
        for (int x = 0; x < 200; x += 7)
            for (int y = 0; y < f.out.height(); ++y)
                QCOMPARE(f.out.pixelColor(x, y), QColor(255, 255, 224));
    }

    // Runs of attributes; a column past the attributes, or an index naming no style, is style 0.
    void attributes()
    {
        RowFixture f;
        const QString text = QStringLiteral("WWWWWW");
        const QString attrs = QString(QChar(0)) + QChar(1) + QChar(1) + QChar(2) + QChar(77);
        TMemoPainter::TRow row;
        row.Text = text;
        row.Attrs = attrs;
        row.UseAttrs = true;
        f.Paint(row);
        const QColor bk[] = {Qt::white, Qt::red, Qt::red, Qt::cyan, Qt::white, Qt::white, Qt::white};
        const QColor ink[] = {Qt::black, Qt::yellow, Qt::yellow, QColor(0, 204, 0), Qt::black, Qt::black};
        for (int c = 0; c < 7; ++c)
            QCOMPARE(f.Bk(c), bk[c]);
        for (int c = 0; c < 6; ++c)
            QVERIFY(f.HasInk(c, ink[c]));
        // Without the attribute handler the same line is all style 0.
        row.UseAttrs = false;
        f.Paint(row);
        for (int c = 0; c < 7; ++c)
            QCOMPARE(f.Bk(c), QColor(Qt::white));
    }

    void leftColumnShiftsTheText()
    {
        RowFixture f;
        const QString text = QStringLiteral("..W");
        TMemoPainter::TRow row;
        row.Text = text;
        f.Paint(row, 2);
        QVERIFY(f.HasInk(0, Qt::black));
        QVERIFY(!f.HasInk(1, Qt::black));
    }

    // Every character takes one cell: the 40th character starts where 40 cells say.
    void cellsDoNotDrift()
    {
        RowFixture f;
        const QString text = QString(39, QLatin1Char(' ')) + QLatin1Char('W');
        TMemoPainter::TRow row;
        row.Text = text;
        f.Paint(row, 0, 40 * f.cw() + 20);
        QVERIFY(!f.HasInk(38, Qt::black));
        QVERIFY(f.HasInk(39, Qt::black));
        QVERIFY(!f.HasInk(40, Qt::black));
    }

    // What the editor's font lacks is drawn from a font that has it, within its own cells: not
    // the missing-glyph box a character no font has shows.
    void charactersTheFontLacksDrawInTheirCells()
    {
        RowFixture f;
        const auto cell = [&](const QString& text, int c, int cells) {
            TMemoPainter::TRow row;
            row.Text = text;
            f.Paint(row, 0, 8 * f.cw());
            return f.out.copy(c * f.cw(), 0, cells * f.cw(), f.out.height());
        };
        const QImage box = cell(QString(QChar(0xE000)) + " x", 0, 1);  // a private character
        const QImage check = cell(QString::fromUtf8("✓ x"), 0, 1);
        QVERIFY(f.HasInk(0, Qt::black));
        QVERIFY(!f.HasInk(1, Qt::black));
        QVERIFY(f.HasInk(2, Qt::black));
        QVERIFY(check != box);
        // A character outside the basic plane spans the two cells of its halves, as one.
        const QString face = QString::fromUtf8("\U0001F600");
        const QImage pair = cell(face + " x", 0, 2);
        QVERIFY(f.HasInk(0, Qt::black) || f.HasInk(1, Qt::black));
        QVERIFY(!f.HasInk(2, Qt::black));
        QVERIFY(f.HasInk(3, Qt::black));
        QVERIFY(pair != cell("?? x", 0, 2));
    }
};
VENTILON_TEST(TestMemoPaint)

#include "tst_paint.moc"
