// Line numbers in the gutter, as the shown editor draws them: right-aligned in the editor's font,
// the gutter widening when the numbers need a fifth digit.
#include "testmain.h"

#include "editor/linenumbers.h"
#include "editor/memo.h"

#include <QPainter>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

namespace {

QFont Mono13()
{
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(13);
    return f;
}

QStringList Numbered(int n)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << QStringLiteral("r %1").arg(i);
    return lines;
}

// The columns of a row of the gutter that hold dark ink (the digits), left to right.
QList<int> InkColumns(const QImage& shot, const QRect& gutterRow)
{
    QList<int> cols;
    for (int x = gutterRow.left(); x <= gutterRow.right(); ++x)
        for (int y = gutterRow.top(); y <= gutterRow.bottom(); ++y)
            if (qGray(shot.pixel(x, y)) < 128) {
                cols << x;
                break;
            }
    return cols;
}

struct Shown {
    TgwMemo memo;
    explicit Shown(int lines)
    {
        memo.SetFont(Mono13());
        memo.SetLines(Numbered(lines));
        linenumbers::Install(memo);
        memo.resize(400, 300);
        memo.show();
        QCoreApplication::processEvents();
    }
    QImage Grab() { return memo.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Row r of the gutter, without its two edge lines.
    QRect GutterRow(int r)
    {
        const int lh = memo.Memo().LineHeight();
        return QRect(2, 2 + r * lh, memo.GutterWidth() - 2, lh);
    }
};

}  // namespace

class TstLineNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numbersRightAlignedInTheEditorsFont()
    {
        Shown s(12);
        const QImage shot = s.Grab();
        const int cw = s.memo.Memo().CharWidth();
        QVERIFY(cw > 0);
        // Each shown row carries its number, counted from 1, ending at the same right edge.
        const QList<int> one = InkColumns(shot, s.GutterRow(0));
        const QList<int> twelve = InkColumns(shot, s.GutterRow(11));
        QVERIFY(!one.isEmpty() && !twelve.isEmpty());
        QVERIFY2(std::abs(one.last() - twelve.last()) <= 1,
                 qPrintable(QString("%1 %2").arg(one.last()).arg(twelve.last())));
        QVERIFY(twelve.first() < one.first() - cw / 2);  // two digits reach further left
        QVERIFY(one.last() < s.memo.GutterWidth());
        // Two cells of the editor's font: more than one character wide, at most two.
        const int width = twelve.last() - twelve.first() + 1;
        QVERIFY2(width > cw && width <= 2 * cw, qPrintable(QString("%1 in cells of %2").arg(width).arg(cw)));
        // The text starts right of the gutter.
        QVERIFY(s.memo.Memo().TextRect().left() > s.memo.GutterWidth());
    }

    void numbersDrawnAsTextIsDrawn_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<int>("number");
        QFont sans(QStringLiteral("DejaVu Sans"));
        sans.setPixelSize(11);
        QFont big(QStringLiteral("Liberation Mono"));
        big.setPointSizeF(10.5);
        for (int n : {1, 7, 10, 42, 999, 1234, 99999, 100000})
            QTest::addRow("mono %d", n) << Mono13() << n;
        QFont liberation(QStringLiteral("Liberation Mono"));
        liberation.setPixelSize(13);
        for (int n : {3, 58, 4096})
            QTest::addRow("designer's font %d", n) << liberation << n;
        QTest::addRow("sans 1234") << sans << 1234;
        QTest::addRow("sans 71") << sans << 71;
        QTest::addRow("points 5678") << big << 5678;
    }
    void numbersDrawnAsTextIsDrawn()
    {
        QFETCH(QFont, font);
        QFETCH(int, number);
        const QColor background(220, 218, 210);
        // Twice each: the second from the kept layout or pixels; with and without the background
        // given, on two pens.
        for (int pass = 0; pass < 4; ++pass)
            for (const QRect& box : {QRect(2, 3, 40, 16), QRect(5, 0, 61, 15), QRect(0, 7, 9, 12)}) {
                const bool known = pass % 2 == 1;
                const QColor pen = pass < 2 ? QColor(96, 96, 96) : QColor(10, 40, 200);
                QImage want(80, 30, QImage::Format_RGB32), got(80, 30, QImage::Format_RGB32);
                want.fill(background);
                got.fill(background);
                {
                    QPainter p(&want);
                    p.setFont(font);
                    p.setPen(pen);
                    p.drawText(box, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, QString::number(number));
                }
                {
                    QPainter p(&got);
                    p.setPen(pen);
                    linenumbers::DrawNumber(p, font, number, box, known ? background : QColor());
                }
                QCOMPARE(got, want);
            }
    }

    // The kept picture of the shown numbers against drawing every row, after each change that
    // must renew it and after one that must not.
    void keptNumbersDrawWhatEachRowDraws()
    {
        Shown kept(120), each(120);
        each.memo.OnGutterPaint = nullptr;
        each.memo.OnGutterDraw = [](TgwMemo& s, QPainter& c, int line, const QRect& r) {
            linenumbers::Draw(s, c, line, r);
        };
        QFont big = Mono13();
        big.setPixelSize(17);
        const int lh = kept.memo.Memo().LineHeight();
        QFont bold = Mono13();
        bold.setBold(true);
        const std::vector<std::pair<const char*, std::function<void(TgwMemo&)>>> steps = {
            {"first paint", [](TgwMemo&) {}},
            {"a character typed and taken back",
             [](TgwMemo& m) {
                 QTest::keyClick(&m, Qt::Key_X);
                 QTest::keyClick(&m, Qt::Key_Backspace);
             }},
            {"fewer lines than rows", [](TgwMemo& m) { m.SetLines(Numbered(3)); }},
            {"more lines again", [](TgwMemo& m) { m.SetLines(Numbered(120)); }},
            {"one line down", [](TgwMemo& m) { m.Memo().SetTopLine(1); }},
            {"to the end", [](TgwMemo& m) { m.Memo().PlaceCaret(0, 119); }},
            {"last row cut", [lh](TgwMemo& m) { m.resize(400, 300 + lh / 2); }},
            {"wider gutter", [](TgwMemo& m) { m.SetGutterWidth(m.GutterWidth() + 5); }},
            {"gutter colour", [](TgwMemo& m) { m.SetGutterColor(QColor(250, 240, 200)); }},
            {"bold font", [bold](TgwMemo& m) { m.SetFont(bold); }},
            {"bigger font", [big](TgwMemo& m) { m.SetFont(big); }},
            {"five digits",
             [](TgwMemo& m) {
                 m.SetLines(Numbered(10050));
                 linenumbers::UpdateWidth(m);
                 m.Memo().PlaceCaret(0, 10049);
             }},
        };
        for (const auto& [name, change] : steps) {
            change(kept.memo);
            change(each.memo);
            QCoreApplication::processEvents();
            QCOMPARE(kept.memo.Memo().TopLine(), each.memo.Memo().TopLine());
            const QImage a = kept.Grab(), b = each.Grab();
            QVERIFY2(a == b, name);
            // Drawn twice from the same state: the second from the kept picture.
            QVERIFY2(kept.Grab() == b, name);
        }
    }

    void gutterWidensForFiveDigits()
    {
        Shown small(12), four(9999), five(10000);
        const int cw = small.memo.Memo().CharWidth();
        QCOMPARE(four.memo.GutterWidth(), small.memo.GutterWidth());
        QCOMPARE(five.memo.GutterWidth(), four.memo.GutterWidth() + cw);
        QCOMPARE(five.memo.Memo().TextRect().left(), four.memo.Memo().TextRect().left() + cw);

        // Scrolled to the end, the five digits of the last number all show inside the gutter.
        five.memo.Memo().PlaceCaret(0, 9999);
        QCoreApplication::processEvents();
        const QImage shot = five.Grab();
        const int row = 9999 - five.memo.Memo().TopLine();
        const QList<int> ink = InkColumns(shot, five.GutterRow(row));
        QVERIFY(!ink.isEmpty());
        QVERIFY(ink.last() - ink.first() + 1 > 4 * cw);
        QVERIFY(ink.first() >= 2);

        // Growing the text past 9,999 lines widens the gutter once it is asked to follow.
        four.memo.Lines().Add("r");
        linenumbers::UpdateWidth(four.memo);
        QCOMPARE(four.memo.GutterWidth(), five.memo.GutterWidth());
    }
};

VENTILON_TEST(TstLineNumbers)
#include "tst_linenumbers.moc"
