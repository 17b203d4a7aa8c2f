// One typed character in the designer against the same editor alone, in a scheme of 1,000 to
// 100,000 lines: the designer's colouring of the lines a change touched must cost next to nothing.
#include "benchmain.h"
#include "designer/designform.h"
#include "editor/memo.h"
#include "pairs.h"

#include <QApplication>
#include <QKeyEvent>
#include <memory>

namespace {

QStringList SchemeText(int lines)
{
    static const char* const kinds[] = {"s 0 70 s%1", "r 30",    "@ n%1 not", "j j%1", "u 40",
                                        "t t%1",      "# n%1 2", "g j%1",     "",      "r 230 ; a comment"};
    QStringList out;
    out.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        const QString k = QString::fromLatin1(kinds[i % 10]);
        out << (k.contains(QLatin1String("%1")) ? k.arg(i) : k);
    }
    return out;
}

void Key(QWidget* w, int key, const QString& text)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &e);
}

// A character typed and taken back, then the window's paint: what a user's key costs.
void TypeAndTakeBack(TgwMemo* memo)
{
    Key(memo, Qt::Key_X, QStringLiteral("x"));
    Key(memo, Qt::Key_Backspace, QStringLiteral("\b"));
    memo->repaint();
}

// The same keys one turn of the event loop each, as a user types them: each paints what it
// changed (the row, and in the designer the gutter's row and the caret's place in the strip).
// Not a goal: it shows what a key costs where the strip cannot wait for a later key.
void Settle()
{
    // What a key posts may post more (the strip's text, then its layout, then its paint): a
    // few passes leave nothing of one side's key to be paid for in the other's time.
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

void TypeAndTakeBackTurns(TgwMemo* memo)
{
    Key(memo, Qt::Key_X, QStringLiteral("x"));
    Settle();
    Key(memo, Qt::Key_Backspace, QStringLiteral("\b"));
    Settle();
}

template <void (*Type)(TgwMemo*)>
void BM_DesignerTypeChar(benchmark::State& state)
{
    const int lines = int(state.range(0));
    const QStringList text = SchemeText(lines);

    TDesignForm design;
    design.resize(640, 480);
    design.Text->SetLines(text);  // coloured once, by the designer
    design.show();
    design.Text->Memo().PlaceCaret(3, lines / 2);

    // The same editor alone, the same size and font, its lines coloured once the same way.
    TgwMemo alone;
    alone.SetFont(design.Text->Font());
    TStyleList& st = alone.Styles();
    for (int i = 1; i < design.Text->Styles().Count(); ++i)
        st.Add(design.Text->Styles().TextColor(i), design.Text->Styles().BkColor(i), design.Text->Styles().Style(i));
    alone.SetLines(text);
    for (int i = 0; i < lines; ++i)
        alone.Memo().SetLineStyle(i, design.Text->Memo().LineStyle(i));
    alone.resize(design.Text->size());
    alone.show();
    alone.Memo().PlaceCaret(3, lines / 2);
    QApplication::processEvents();

    bench::RunInterleaved(
        state, [&] { Type(design.Text); }, [&] { Type(&alone); });
    state.counters["lines"] = lines;
}

}  // namespace

BENCHMARK_TEMPLATE(BM_DesignerTypeChar, TypeAndTakeBack)
    ->Name("BM_DesignerTypeChar")
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_DesignerTypeChar, TypeAndTakeBackTurns)
    ->Name("BM_DesignerTypeCharTurns")
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
