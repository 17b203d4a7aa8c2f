// Painting and scrolling the designer's editor against Qt's plain text editor, same text, same size.
#include "benchmain.h"
#include "editor/memo.h"
#include "pairs.h"

#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Lines that look like a scheme: commands with arguments, some long, a few empty.
QStringList SchemeText(int lines)
{
    static const char* const kinds[] = {
        "s 0 70 s%1", "r 30",    "@ n%1 not", "j j%1", "u 40",
        "t t%1",      "# o%1 2", "g j%1",     "",      "r 230 ; a comment that runs a little longer"};
    QStringList out;
    out.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        const QString k = QString::fromLatin1(kinds[i % 10]);
        out << (k.contains(QLatin1String("%1")) ? k.arg(i) : k);
    }
    return out;
}

QFont EditorFont()
{
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(13);
    return f;
}

struct MemoSetup {
    std::unique_ptr<TgwMemo> memo;
    explicit MemoSetup(int lines)
    {
        memo = std::make_unique<TgwMemo>();
        memo->SetFont(EditorFont());
        TStyleList& st = memo->Styles();
        const int source = st.Add(QColor(0, 204, 0), Qt::white, fsBold);
        const int joint = st.Add(QColor(255, 0, 255), Qt::white, fsBold);
        const int gate = st.Add(QColor(128, 0, 0), Qt::white, fsBold);
        const int terminal = st.Add(QColor(0, 0, 128), Qt::white, fsBold);
        memo->SetLines(SchemeText(lines));
        for (int i = 0; i < memo->Memo().LineCount(); ++i) {
            const QString& s = memo->Memo().Line(i);
            const QChar c = s.isEmpty() ? QChar() : s[0];
            memo->Memo().SetLineStyle(i, c == u's'   ? source
                                         : c == u'j' ? joint
                                         : c == u'@' ? gate
                                         : c == u't' ? terminal
                                                     : 0);
        }
        const int lh = memo->Memo().LineHeight();
        memo->resize(640, 40 * lh + 4 + 16);
        memo->show();
        QCoreApplication::processEvents();
    }
};

struct PlainSetup {
    std::unique_ptr<QPlainTextEdit> edit;
    explicit PlainSetup(int lines)
    {
        edit = std::make_unique<QPlainTextEdit>();
        edit->setFont(EditorFont());
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setPlainText(SchemeText(lines).join(QLatin1Char('\n')));
        const int lh = edit->fontMetrics().lineSpacing();
        edit->resize(640, 40 * lh + 4 + 16);
        edit->show();
        QCoreApplication::processEvents();
    }
};

void BM_MemoFullPaint(benchmark::State& state)
{
    MemoSetup s(int(state.range(0)));
    for (auto _ : state)
        s.memo->repaint();
}

// Our painting alone, into an image: no window system in the way.
void BM_MemoPaintIntoImage(benchmark::State& state)
{
    MemoSetup s(int(state.range(0)));
    QImage img(s.memo->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&img);
        s.memo->View().Paint(p, img.rect());
    }
}

void BM_PlainFullPaint(benchmark::State& state)
{
    PlainSetup s(int(state.range(0)));
    for (auto _ : state)
        s.edit->viewport()->repaint();
}

// The goal: a full paint of the editor against Qt's plain text editor, interleaved in one run.
void BM_EditorFullPaintGoal(benchmark::State& state)
{
    MemoSetup m(int(state.range(0)));
    PlainSetup q(int(state.range(0)));
    bench::RunInterleaved(
        state, [&] { m.memo->repaint(); }, [&] { q.edit->viewport()->repaint(); });
}

// One line down (or back up at the end), the uncovered row painted.
void BM_MemoScrollStep(benchmark::State& state)
{
    MemoSetup s(int(state.range(0)));
    int dir = 1;
    TgwIntScrollBar& bar = s.memo->View().VertBar();
    s.memo->repaint();
    for (auto _ : state) {
        const int top = s.memo->Memo().TopLine();
        if (top >= bar.Max)
            dir = -1;
        else if (top <= 0)
            dir = 1;
        s.memo->View().Scroll(bar, dir);
        QCoreApplication::processEvents();
    }
}

void BM_PlainScrollStep(benchmark::State& state)
{
    PlainSetup s(int(state.range(0)));
    int dir = 1;
    QScrollBar* bar = s.edit->verticalScrollBar();
    for (auto _ : state) {
        if (bar->value() >= bar->maximum())
            dir = -1;
        else if (bar->value() <= 0)
            dir = 1;
        bar->setValue(bar->value() + dir);
        QCoreApplication::processEvents();
    }
}

}  // namespace

BENCHMARK(BM_MemoFullPaint)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoPaintIntoImage)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFullPaint)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorFullPaintGoal)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoScrollStep)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainScrollStep)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
