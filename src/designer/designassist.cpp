#include "designer/designassist.h"

#include "designer/designstatus.h"
#include "designer/schemenames.h"
#include "designer/schemepreview.h"
#include "editor/linenumbers.h"
#include "editor/memo.h"
#include "platform/errorreport.h"
#include "scheme/schemelayout.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
constexpr int kPenChars = 13;  // "345,383 +345" and a blank
const QColor kPenColor(0, 0, 160);
const QColor kShortColor(200, 0, 0);
const QColor kOutOfDateColor(150, 150, 150);

// A named terminal: a mechanism's chain ends on this line.
bool IsMechanismLine(const QString& line)
{
    const QString t = line.trimmed();
    return t.size() > 1 && t.front() == u't' && !t.mid(1).trimmed().isEmpty();
}
}  // namespace

TDesignAssist::TDesignAssist(TgwMemo& text, TDesignStatus& status, TSchemePreview& preview, QWidget* window)
    : QObject(window), FText(text), FStatus(status), FPreview(preview), FWindow(window)
{
    FPreview.TextSource = [this] { return FText.Lines().ToStringList(); };
    FPreview.OnShot = [this] {
        CaretMoved();
        if (FPenGutter)
            FText.update();
    };
    FPreview.OnLineClicked = [this](int line) {
        const TgwCustomMemo& m = FText.Memo();
        FBack.push_back(QPoint(m.CaretX(), m.CaretY()));
        PlaceCaret(0, line);
        FText.setFocus();
    };
    UsesMenu = new QMenu(window);
    UsesMenu->setObjectName(QStringLiteral("UsesMenu"));
    CompletionMenu = new QMenu(window);
    CompletionMenu->setObjectName(QStringLiteral("CompletionMenu"));
    FText.installEventFilter(this);
}

QString TDesignAssist::PenStatusText(const TPenPlace& pen, const QString& line)
{
    if (!pen.Known)
        return tr("Перо: строка не переведена");
    QString s = tr("Перо после строки: x = %1, y = %2").arg(pen.X).arg(pen.Y);
    const qint64 d = pen.ToMechanisms();
    const int column = TPenPlace::MechanismX;
    if (IsMechanismLine(line)) {
        // Within a pipe's half width of the column the terminal reaches, as the warnings judge.
        if (d == 0 || (d > 0 && pen.X >= schemelayout::MechanismColumnX))
            s += tr("; терминал у механизмов (x = %1)").arg(column);
        else if (d > 0)
            s += tr("; терминал не доходит до механизмов (x = %1) на %2").arg(column).arg(d);
        else
            s += tr("; терминал правее механизмов (x = %1) на %2").arg(column).arg(-d);
    } else if (pen.ChainOpen) {
        if (d == 0)
            s += tr("; цепь у механизмов (x = %1)").arg(column);
        else if (d > 0)
            s += tr("; до механизмов (x = %1) ещё %2 вправо").arg(column).arg(d);
        else
            s += tr("; цепь правее механизмов (x = %1) на %2").arg(column).arg(-d);
    } else {
        s += tr("; цепи нет: здесь начнётся следующая");
    }
    return s;
}

QString TDesignAssist::PenGutterText(const TPenPlace& pen, const QString& line)
{
    if (!pen.Known)
        return QString();
    QString s = QStringLiteral("%1,%2").arg(pen.X).arg(pen.Y);
    const qint64 d = pen.ToMechanisms();
    if ((pen.ChainOpen || IsMechanismLine(line)) && d != 0)
        s += d > 0 ? QStringLiteral(" +%1").arg(d) : QStringLiteral(" %1").arg(d);
    return s;
}

const TPenPlace* TDesignAssist::PenOf(int line, bool evenOutOfDate) const
{
    const TSchemeShot* shot = FPreview.Shot();
    if (!shot || (!evenOutOfDate && !FPreview.ShotCurrent()) || line < 0 || size_t(line) >= shot->Pens.size())
        return nullptr;
    return &shot->Pens[size_t(line)];
}

void TDesignAssist::TextChanged()
{
    FPreview.Schedule();
    // The places shown were for the text before the change: they come back with the new picture.
    CaretMoved();
    if (FPenGutter)
        FText.update();
}

void TDesignAssist::CaretMoved()
{
    const TgwCustomMemo& m = FText.Memo();
    const int line = m.CaretY();
    FPreview.SetMarkedLine(line);
    const TPenPlace* pen = PenOf(line);
    FStatus.SetPen(pen ? PenStatusText(*pen, m.Line(line)) : QString());
}

void TDesignAssist::SetPenGutter(bool on)
{
    if (on == FPenGutter)
        return;
    FPenGutter = on;
    const int before = FText.GutterWidth();
    if (on)
        FText.OnGutterPaint = [this](TgwMemo&, QPainter& canvas, int first, int count, const QRect& rows) {
            PaintGutter(canvas, first, count, rows);
        };
    else
        linenumbers::Install(FText);
    UpdateGutterWidth();
    if (OnGutterResized)
        OnGutterResized(FText.GutterWidth() - before);
    FText.UpdateLayout();
    FText.update();
}

void TDesignAssist::UpdateGutterWidth()
{
    const int numbers = linenumbers::GutterWidthFor(FText);
    FText.SetGutterWidth(FPenGutter ? numbers + kPenChars * FText.Memo().CharWidth() : numbers);
}

void TDesignAssist::PaintGutter(QPainter& canvas, int first, int count, const QRect& rows)
{
    canvas.fillRect(rows, FText.View().GutterColor());
    const TgwCustomMemo& m = FText.Memo();
    const int lh = m.LineHeight();
    const int numbers = linenumbers::GutterWidthFor(FText) - 2;
    const int bottom = m.TextRect().bottom();
    const bool current = FPreview.ShotCurrent();
    canvas.save();
    canvas.setClipRect(QRect(rows.left(), rows.top(), rows.width(), std::max(0, bottom + 1 - rows.top())),
                       Qt::IntersectClip);
    for (int i = 0; i < count; ++i) {
        const int line = first + i;
        const QRect row(rows.left(), rows.top() + i * lh, rows.width(), lh);
        canvas.save();
        linenumbers::Draw(FText, canvas, line, QRect(row.left(), row.top(), numbers, lh));
        canvas.restore();
        const TPenPlace* pen = PenOf(line, true);
        if (!pen || line >= m.LineCount())
            continue;
        const QString& text = m.Line(line);
        // Red for a terminal short of the mechanisms, as the warnings judge it.
        const bool off = IsMechanismLine(text) && pen->Known && pen->X < schemelayout::MechanismColumnX;
        // Until the next picture the places are those of the text before the change: greyed.
        canvas.setPen(!current ? kOutOfDateColor : off ? kShortColor : kPenColor);
        canvas.setFont(FText.Font());
        canvas.drawText(QRect(row.left() + numbers + 4, row.top(), row.width() - numbers - 4, lh),
                        Qt::AlignLeft | Qt::AlignTop, PenGutterText(*pen, text));
    }
    canvas.restore();
}

void TDesignAssist::PlaceCaret(int column, int line)
{
    TgwCustomMemo& m = FText.Memo();
    line = std::clamp(line, 0, std::max(0, m.LineCount() - 1));
    FText.UpdateLayout();
    const int rows = std::max(1, m.PageRows());
    if (line < m.TopLine() || line >= m.TopLine() + rows)
        m.SetTopLine(std::clamp(line - rows / 2, 0, std::max(0, m.LineCount() - rows)));
    m.PlaceCaret(std::max(0, column), line);
    m.CollapseSelection();
    FText.UpdateLayout();
}

QPoint TDesignAssist::CaretPoint() const
{
    const TgwCustomMemo& m = FText.Memo();
    const QRect cell = const_cast<TgwCustomMemo&>(m).CellRect(m.CaretX() - m.LeftCol(), m.CaretY() - m.TopLine());
    return FText.mapToGlobal(cell.bottomLeft());
}

std::optional<schemenames::TNameRef> TDesignAssist::NameUnderCaret(QString& name) const
{
    const TgwCustomMemo& m = FText.Memo();
    const QString& line = m.Line(m.CaretY());
    std::optional<schemenames::TNameRef> ref = schemenames::NameAt(line, m.CaretY(), m.CaretX());
    if (ref)
        name = schemenames::NameText(line, *ref);
    return ref;
}

bool TDesignAssist::GoToDefinition()
{
    const TgwCustomMemo& m = FText.Memo();
    const int y = m.CaretY();
    QString name;
    const std::optional<schemenames::TNameRef> ref = NameUnderCaret(name);
    if (!ref)
        return false;
    const int def = schemenames::DefinitionOf(FText.Lines().ToStringList(), name, ref->Kind);
    if (def < 0) {
        FStatus.SetPen(ref->Kind == schemenames::TNameKind::Gate ? tr("Элемент '%1' нигде не задан").arg(name)
                                                                 : tr("Узел '%1' нигде не задан").arg(name));
        return false;
    }
    FBack.push_back(QPoint(m.CaretX(), y));
    const std::optional<schemenames::TNameRef> at = schemenames::NameOfLine(m.Line(def), def);
    PlaceCaret(at ? at->Start : 0, def);
    return true;
}

bool TDesignAssist::GoBack()
{
    if (FBack.empty())
        return false;
    const QPoint p = FBack.back();
    FBack.pop_back();
    PlaceCaret(p.x(), p.y());
    return true;
}

bool TDesignAssist::FindUses()
{
    QString name;
    const std::optional<schemenames::TNameRef> ref = NameUnderCaret(name);
    if (!ref)
        return false;
    const QStringList lines = FText.Lines().ToStringList();
    UsesMenu->clear();
    UsesMenu->setTitle(tr("Где встречается '%1'").arg(name));
    for (const schemenames::TNameRef& use : schemenames::UsesOf(lines, name, ref->Kind)) {
        QAction* a = UsesMenu->addAction(tr("Строка %1: %2").arg(use.Line + 1).arg(lines[use.Line].trimmed()));
        a->setData(use.Line);
        const int at = use.Start, useLine = use.Line;
        connect(a, &QAction::triggered, this, [this, at, useLine] {
            platform::Guarded([&] {
                const TgwCustomMemo& mm = FText.Memo();
                FBack.push_back(QPoint(mm.CaretX(), mm.CaretY()));
                PlaceCaret(at, useLine);
            });
        });
    }
    UsesMenu->popup(CaretPoint());
    return true;
}

bool TDesignAssist::Complete()
{
    TgwCustomMemo& m = FText.Memo();
    if (m.ReadOnly())
        return false;
    const int y = m.CaretY(), x = m.CaretX();
    const QString& line = m.Line(y);
    int start = 0;
    const std::optional<schemenames::TNameKind> kind = schemenames::CompletionPlace(line, x, start);
    if (!kind)
        return false;
    const QString typed = line.mid(start, x - start);
    const QStringList names = schemenames::Candidates(FText.Lines().ToStringList(), y, *kind, typed);
    if (names.isEmpty())
        return false;
    const auto put = [this, start, y, x](const QString& name) {
        TgwCustomMemo& mm = FText.Memo();
        if (mm.CaretY() != y || mm.CaretX() != x)
            return;  // the caret moved while the list was open
        mm.SetSelBounds(start, y, x, y);
        mm.SetSelection(name);
        FText.update();
    };
    if (names.size() == 1) {
        put(names.front());
        return true;
    }
    CompletionMenu->clear();
    for (const QString& name : names) {
        QAction* a = CompletionMenu->addAction(name);
        connect(a, &QAction::triggered, this, [put, name] { platform::Guarded([&] { put(name); }); });
    }
    CompletionMenu->popup(CaretPoint());
    return true;
}

bool TDesignAssist::KeyDown(int key, Qt::KeyboardModifiers mods)
{
    const Qt::KeyboardModifiers m = mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_F12 && m == Qt::NoModifier)
        return GoToDefinition() || true;
    if (key == Qt::Key_F12 && m == Qt::ShiftModifier)
        return FindUses() || true;
    if (key == Qt::Key_Left && m == Qt::AltModifier)
        return GoBack() || true;
    if (key == Qt::Key_Space && m == Qt::ControlModifier)
        return Complete() || true;
    if (key == Qt::Key_P && m == Qt::ControlModifier) {
        SetPenGutter(!FPenGutter);
        return true;
    }
    return false;
}

bool TDesignAssist::eventFilter(QObject* watched, QEvent* e)
{
    // Ctrl+click: the editor has put the caret where the click was.
    if (watched == &FText && e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton && (me->modifiers() & Qt::ControlModifier))
            platform::Guarded([&] { GoToDefinition(); });
    }
    return QObject::eventFilter(watched, e);
}
