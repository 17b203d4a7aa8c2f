#include "editor/findbar.h"

#include "editor/memo.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace memofind {

std::optional<QPoint> Find(const TgwCustomMemo& memo, const QString& what, QPoint from, bool forward,
                           Qt::CaseSensitivity cs)
{
    const int n = memo.LineCount();
    if (what.isEmpty() || n == 0)
        return std::nullopt;
    const int y0 = std::clamp(from.y(), 0, n - 1);
    const int x0 = std::max(0, from.x());
    // Every line once, the first line in two parts: from the start point on, and at the end of
    // the round the rest of it.
    for (int step = 0; step <= n; ++step) {
        const int y = forward ? (y0 + step) % n : ((y0 - step) % n + n) % n;
        const QString& line = memo.Line(y);
        qsizetype at = -1;
        if (forward) {
            if (step == 0)
                at = x0 <= line.size() ? line.indexOf(what, x0, cs) : -1;
            else if (step == n)
                at = line.left(x0 + what.size() - 1).indexOf(what, 0, cs);
            else
                at = line.indexOf(what, 0, cs);
        } else {
            if (step == 0) {
                at = x0 > 0 ? line.lastIndexOf(what, std::min<qsizetype>(x0 - 1, line.size()), cs) : -1;
            } else if (step == n) {
                at = line.lastIndexOf(what, -1, cs);
                if (at < x0)
                    at = -1;
            } else {
                at = line.lastIndexOf(what, -1, cs);
            }
        }
        if (at >= 0)
            return QPoint(int(at), y);
    }
    return std::nullopt;
}

}  // namespace memofind

TgwFindBar::TgwFindBar(TgwMemo& memo, QWidget* parent) : QWidget(parent), FMemo(memo)
{
    setObjectName(QStringLiteral("FindBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    FText = new QLineEdit(this);
    FText->setObjectName(QStringLiteral("FindText"));
    FText->setPlaceholderText(tr("Найти"));
    FText->installEventFilter(this);
    auto button = [this](const QString& name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    FNext = button(QStringLiteral("FindNextBtn"), QStringLiteral("\u25bc"), tr("Найти далее (Enter)"));
    FPrevious = button(QStringLiteral("FindPreviousBtn"), QStringLiteral("\u25b2"), tr("Найти ранее (Shift+Enter)"));
    FMatchCase = new QCheckBox(tr("Регистр"), this);
    FMatchCase->setObjectName(QStringLiteral("FindMatchCase"));
    FMatchCase->setToolTip(tr("С учётом регистра букв"));
    FMatchCase->setFocusPolicy(Qt::NoFocus);
    FClose = button(QStringLiteral("FindCloseBtn"), QStringLiteral("\u00d7"), tr("Закрыть (Escape)"));
    FNotice = new QLabel(this);
    row->addWidget(FText, 1);
    row->addWidget(FPrevious);
    row->addWidget(FNext);
    row->addWidget(FMatchCase);
    row->addWidget(FNotice);
    row->addWidget(FClose);
    connect(FNext, &QToolButton::clicked, this, [this] { FindNext(); });
    connect(FPrevious, &QToolButton::clicked, this, [this] { FindPrevious(); });
    connect(FClose, &QToolButton::clicked, this, [this] { Close(); });
    connect(FText, &QLineEdit::textEdited, this, [this] { FNotice->clear(); });
    hide();
}

QString TgwFindBar::Notice() const
{
    return FNotice->text();
}

void TgwFindBar::Open()
{
    const TgwCustomMemo& m = FMemo.Memo();
    if (!m.SelectionEmpty() && m.SelStartY() == m.SelEndY())
        FText->setText(m.GetSelection());
    FNotice->clear();
    show();
    FText->setFocus(Qt::ShortcutFocusReason);
    FText->selectAll();
}

void TgwFindBar::Close()
{
    hide();
    FMemo.setFocus(Qt::OtherFocusReason);
}

bool TgwFindBar::FindNext()
{
    return Find(true);
}

bool TgwFindBar::FindPrevious()
{
    return Find(false);
}

bool TgwFindBar::Find(bool forward)
{
    TgwCustomMemo& m = FMemo.Memo();
    const QString what = FText->text();
    int x1, y1, x2, y2;
    m.OrderedSelection(x1, y1, x2, y2);
    // On from the match found last (the selection), else from the caret.
    const QPoint from = m.SelectionEmpty() ? QPoint(m.CaretX(), m.CaretY()) : forward ? QPoint(x2, y2) : QPoint(x1, y1);
    const Qt::CaseSensitivity cs = FMatchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const std::optional<QPoint> at = memofind::Find(m, what, from, forward, cs);
    if (!at) {
        FNotice->setText(what.isEmpty() ? QString() : tr("Не найдено"));
        return false;
    }
    FNotice->clear();
    m.PlaceCaret(at->x(), at->y());
    m.CollapseSelection();
    m.PlaceCaret(at->x() + int(what.size()), at->y());
    m.ExtendSelection();
    return true;
}

bool TgwFindBar::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == FText && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: Find(!(k->modifiers() & Qt::ShiftModifier)); return true;
        case Qt::Key_Escape: Close(); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, e);
}
