// Editing in the designer's editor against Qt's plain text editor: one typed character, Enter and
// a paste of 1,000 lines, in texts of 1,000 to 100,000 lines, each sent as the keys a user presses.
#include "benchmain.h"
#include "editor/memo.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QStringList SchemeText(int lines)
{
    static const char* const kinds[] = {"s 0 70 s%1", "  r 30",  "@ n%1 not", "j j%1", "    u 40",
                                        "t t%1",      "# o%1 2", "g j%1",     "",      "r 230 ; a comment"};
    QStringList out;
    out.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        const QString k = QString::fromLatin1(kinds[i % 10]);
        out << (k.contains(QLatin1String("%1")) ? k.arg(i) : k);
    }
    return out;
}

QString PasteText()
{
    return SchemeText(1000).join(QLatin1Char('\n'));
}

void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
{
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &e);
}

std::unique_ptr<TgwMemo> MakeMemo(int lines)
{
    auto m = std::make_unique<TgwMemo>();
    m->resize(800, 600);
    m->SetLines(SchemeText(lines));
    m->show();
    m->setFocus();
    m->Memo().PlaceCaret(3, lines / 2);
    QApplication::processEvents();
    return m;
}

std::unique_ptr<QPlainTextEdit> MakePlain(int lines)
{
    auto p = std::make_unique<QPlainTextEdit>();
    p->resize(800, 600);
    p->setPlainText(SchemeText(lines).join(QLatin1Char('\n')));
    p->show();
    p->setFocus();
    QTextCursor c(p->document()->findBlockByNumber(lines / 2));
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    p->setTextCursor(c);
    QApplication::processEvents();
    return p;
}

// Each typed character is taken back (untimed) so the line keeps its length.
template <class W>
void TypeChar(benchmark::State& state, std::unique_ptr<W> w)
{
    for (auto _ : state) {
        Key(w.get(), Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        state.PauseTiming();
        Key(w.get(), Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        state.ResumeTiming();
    }
}

template <class W>
void Enter(benchmark::State& state, std::unique_ptr<W> w)
{
    for (auto _ : state)
        Key(w.get(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
}

// Each paste is taken back (untimed) so the text keeps its size.
template <class W>
void Paste(benchmark::State& state, std::unique_ptr<W> w)
{
    QApplication::clipboard()->setText(PasteText());
    for (auto _ : state) {
        Key(w.get(), Qt::Key_V, Qt::ControlModifier);
        state.PauseTiming();
        Key(w.get(), Qt::Key_Z, Qt::ControlModifier);
        state.ResumeTiming();
    }
}

void BM_MemoTypeChar(benchmark::State& s)
{
    TypeChar(s, MakeMemo(int(s.range(0))));
}
void BM_PlainTypeChar(benchmark::State& s)
{
    TypeChar(s, MakePlain(int(s.range(0))));
}
void BM_MemoEnter(benchmark::State& s)
{
    Enter(s, MakeMemo(int(s.range(0))));
}
void BM_PlainEnter(benchmark::State& s)
{
    Enter(s, MakePlain(int(s.range(0))));
}
void BM_MemoPaste1000(benchmark::State& s)
{
    Paste(s, MakeMemo(int(s.range(0))));
}
void BM_PlainPaste1000(benchmark::State& s)
{
    Paste(s, MakePlain(int(s.range(0))));
}

}  // namespace

BENCHMARK(BM_MemoTypeChar)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTypeChar)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoEnter)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainEnter)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoPaste1000)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainPaste1000)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
