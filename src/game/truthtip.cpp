#include "game/truthtip.h"

#include "game/gametimer.h"
#include "gates/logelement.h"
#include "platform/draw.h"
#include "scheme/logscheme.h"

#include <QChildEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>

namespace {

const QColor kBlack(0, 0, 0);
// The gates' name labels are drawn in these colours; the present row stands out in the joints'.
const QColor kAqua(0, 255, 255);
const QColor kYellow(255, 255, 0);
constexpr int Gap = 2;      // between the gate and the table
constexpr int Pad = 3;      // inside the box
constexpr int CellPad = 4;  // each side of a cell's text

}  // namespace

QRect TruthTipPlace(const QSize& size, const QRect& gate, const QRect& bounds)
{
    const auto clampTo = [](int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); };
    const int w = size.width(), h = size.height();
    const int y = clampTo(gate.top(), bounds.top(), bounds.bottom() + 1 - h);
    const int x = clampTo(gate.left(), bounds.left(), bounds.right() + 1 - w);
    const QRect candidates[] = {
        QRect(gate.right() + 1 + Gap, y, w, h),
        QRect(gate.left() - Gap - w, y, w, h),
        QRect(x, gate.bottom() + 1 + Gap, w, h),
        QRect(x, gate.top() - Gap - h, w, h),
    };
    for (const QRect& r : candidates)
        if (bounds.contains(r) && !r.intersects(gate))
            return r;
    // No side has room: keep it inside at least.
    return QRect(x, y, w, h);
}

TTruthTableTip::TTruthTableTip(TgwLogScheme* panel, QWidget* parent, IGameClock& clock)
    : QWidget(parent), FPanel(panel), FNetwork(&panel->Model()), FHoverTimer(clock.NewTimer())
{
    // It must never take the pointer from the gate, or the gate would lose it at once.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    FHoverTimer->SetInterval(HoverDelay);
    FHoverTimer->OnTimer = [this] { HoverTimerTimer(); };
    panel->installEventFilter(this);
    for (QObject* child : panel->children())
        child->installEventFilter(this);
}

TTruthTableTip::~TTruthTableTip()
{
    Link(false);
}

void TTruthTableTip::Link(bool on)
{
    if (on == FLinked || !FNetwork)
        return;
    FLinked = on;
    if (on)
        FNetwork->LinkGate(this);
    else
        FNetwork->UnlinkGate(this);
}

void TTruthTableTip::PipesRemoved(TPipeNetwork* net)
{
    if (net != FNetwork)
        return;
    FNetwork = nullptr;
    FLinked = false;
}

bool TTruthTableTip::Alive() const
{
    const TgwLogElement* e = Element();
    return e && e->Gate() && e->isVisible();
}

void TTruthTableTip::ShowFor(TgwLogElement* element)
{
    FHoverTimer->SetEnabled(false);
    FPending = nullptr;
    if (!element || !element->Gate() || !element->isVisible())
        return;
    FElement = element;
    FTable = truthtable::Build(*element->Gate());
    FShownRow = HighlightedRow();
    Place();
    Link(true);
    raise();
    show();
    update();
}

void TTruthTableTip::HideTable()
{
    FHoverTimer->SetEnabled(false);
    FPending = nullptr;
    FElement = nullptr;
    Link(false);
    hide();
}

void TTruthTableTip::HoverTimerTimer()
{
    FHoverTimer->SetEnabled(false);
    auto* e = qobject_cast<TgwLogElement*>(FPending.data());
    FPending = nullptr;
    if (e)
        ShowFor(e);
}

int TTruthTableTip::HighlightedRow() const
{
    const TgwLogElement* e = Element();
    return e && e->Gate() ? truthtable::CurrentRow(*e->Gate()) : -1;
}

void TTruthTableTip::Recalculate()
{
    // Called after every change of a value in the scheme and after every rebuild, when the gate
    // may be gone.
    if (!Alive()) {
        HideTable();
        return;
    }
    const int row = HighlightedRow();
    if (row != FShownRow) {
        FShownRow = row;
        update();
    }
}

bool TTruthTableTip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FPanel) {
        if (event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        else if (event->type() == QEvent::Hide)
            HideTable();
        return false;
    }
    auto* element = qobject_cast<TgwLogElement*>(watched);
    if (!element)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        if (element != FElement) {
            FPending = element;
            FHoverTimer->SetEnabled(false);
            FHoverTimer->SetEnabled(true);
        }
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        if (element == FElement || element == FPending)
            HideTable();
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            ShowFor(element);
        break;
    default: break;
    }
    return false;
}

QSize TTruthTableTip::TableSize() const
{
    const QFontMetrics fm(font());
    const int lineH = fm.height();
    int w = fm.horizontalAdvance(FTable.Title);
    int h = lineH;
    if (!FTable.Note.isEmpty()) {
        w = std::max(w, fm.horizontalAdvance(FTable.Note));
        h += lineH;
    }
    if (!FTable.Headings.isEmpty()) {
        int cols = 0;
        for (int c = 0; c < FTable.Headings.size(); ++c) {
            int cw = fm.horizontalAdvance(FTable.Headings[c]);
            for (const QStringList& r : FTable.Rows)
                cw = std::max(cw, fm.horizontalAdvance(r.value(c)));
            cols += cw + 2 * CellPad + 1;
        }
        w = std::max(w, cols + 1);
        h += 2 + (lineH + 2) * int(1 + FTable.Rows.size()) + 1;
    }
    return QSize(w + 2 * Pad, h + 2 * Pad);
}

void TTruthTableTip::Place()
{
    QWidget* area = parentWidget();
    const QRect gate(FElement->mapTo(area, QPoint(0, 0)), FElement->size());
    setGeometry(TruthTipPlace(TableSize(), gate, area->rect()));
}

void TTruthTableTip::paintEvent(QPaintEvent*)
{
    platform::TCanvas c(this);
    const int W = width(), H = height();
    c.Rectangle(0, 0, W, H, kBlack, kAqua);
    QPainter& p = c.Painter();
    p.setFont(font());
    const QFontMetrics fm(font());
    const int lineH = fm.height();
    int y = Pad;
    c.TextCentred(Pad, y, W - Pad, y + lineH, FTable.Title, kBlack);
    y += lineH;
    if (!FTable.Note.isEmpty()) {
        c.TextCentred(Pad, y, W - Pad, y + lineH, FTable.Note, kBlack);
        y += lineH;
    }
    if (FTable.Headings.isEmpty())
        return;
    y += 2;

    // Column edges from the widest text of each column.
    std::vector<int> xs{Pad};
    for (int col = 0; col < FTable.Headings.size(); ++col) {
        int cw = fm.horizontalAdvance(FTable.Headings[col]);
        for (const QStringList& r : FTable.Rows)
            cw = std::max(cw, fm.horizontalAdvance(r.value(col)));
        xs.push_back(xs.back() + cw + 2 * CellPad + 1);
    }
    const int left = Pad, right = xs.back() + 1;
    const int rowH = lineH + 2;
    const int top = y;
    const int rows = int(FTable.Rows.size());
    const int bottom = top + rowH * (rows + 1) + 1;
    const int current = HighlightedRow();
    if (current >= 0 && current < rows) {
        const int ry = top + rowH * (current + 1) + 1;
        c.FillRect(left + 1, ry, right - 1, ry + rowH - 1, kYellow);
    }
    for (int col = 0; col < FTable.Headings.size(); ++col) {
        c.TextCentred(xs[size_t(col)] + 1, top + 1, xs[size_t(col) + 1], top + rowH, FTable.Headings[col], kBlack);
        for (int r = 0; r < rows; ++r) {
            const int ry = top + rowH * (r + 1) + 1;
            c.TextCentred(xs[size_t(col)] + 1, ry, xs[size_t(col) + 1], ry + rowH - 1, FTable.Rows[r].value(col),
                          kBlack);
        }
    }
    // The grid; a double line parts the inputs from the outputs.
    c.Rectangle(left, top, right, bottom, kBlack, QColor());
    c.Line(left, top + rowH, right, top + rowH, kBlack);
    for (size_t col = 1; col + 1 < xs.size(); ++col) {
        c.Line(xs[col], top, xs[col], bottom, kBlack);
        if (int(col) == FTable.InputCount)
            c.Line(xs[col] - 2, top, xs[col] - 2, bottom, kBlack);
    }
}
