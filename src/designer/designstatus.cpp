#include "designer/designstatus.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>

namespace {
// The caret's place: one line of plain text whose size QLabel would measure three times over for
// each new text (the layout asks for both hints after every key); measured once here, the same.
class TPositionLabel : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override
    {
        ensurePolished();
        if (FHint.isValid() && FText == text() && FFont == font())
            return FHint;
        const QRect br = fontMetrics().boundingRect(0, 0, 2000, 2000, int(alignment()), text());
        const QMargins m = contentsMargins();
        FHint =
            QSize(br.width() + 2 * margin() + m.left() + m.right(), br.height() + 2 * margin() + m.top() + m.bottom())
                .expandedTo(minimumSize());
        FText = text();
        FFont = font();
        return FHint;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    mutable QString FText;
    mutable QFont FFont;
    mutable QSize FHint;
};

QLabel* StripLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    return l;
}
}  // namespace

TDesignStatus::TDesignStatus(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusStrip"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);

    ResultLabel = StripLabel(this, "ResultLabel");
    connect(ResultLabel, &QLabel::linkActivated, this, [this] { ToggleClicks(); });
    PositionLabel = new TPositionLabel(this);
    PositionLabel->setObjectName(QStringLiteral("PositionLabel"));
    PositionLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    PositionLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    ClicksLabel = StripLabel(this, "ClicksLabel");
    ClicksLabel->setTextFormat(Qt::PlainText);
    ClicksLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ClicksLabel->hide();
    WarningsLabel = StripLabel(this, "WarningsLabel");
    WarningsLabel->hide();

    grid->addWidget(ResultLabel, 0, 0);
    grid->addWidget(PositionLabel, 0, 1);
    grid->addWidget(ClicksLabel, 1, 0, 1, 2);
    grid->addWidget(WarningsLabel, 2, 0, 1, 2);
    PenLabel = StripLabel(this, "PenLabel");
    PenLabel->setTextFormat(Qt::PlainText);
    PenLabel->hide();
    grid->addWidget(PenLabel, 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    ShowPosition();
    // A paint that comes before the turn ends (a grab, a repaint) shows the position too.
    PositionLabel->installEventFilter(this);
}

void TDesignStatus::SetPosition(int line, int column)
{
    FLine = line;
    FColumn = column;
    if (FPositionPending)
        return;
    FPositionPending = true;
    QMetaObject::invokeMethod(
        this, [this] { ShowPosition(); }, Qt::QueuedConnection);
}

void TDesignStatus::ShowPosition() const
{
    FPositionPending = false;
    PositionLabel->setText(QStringLiteral("%1:%2").arg(FLine).arg(FColumn));
}

bool TDesignStatus::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == PositionLabel && e->type() == QEvent::Paint && FPositionPending)
        ShowPosition();
    return QWidget::eventFilter(watched, e);
}

QString TDesignStatus::PositionText() const
{
    if (FPositionPending)
        ShowPosition();
    return PositionLabel->text();
}

void TDesignStatus::SetResult(const QString& text, TKind kind)
{
    FStale = false;
    FResult = text;
    FDetails.clear();
    FKind = kind;
    FClicks.clear();
    ClicksLabel->clear();
    ClicksLabel->hide();
    ShowResult();
    ShowWarnings();
}

void TDesignStatus::SetSolution(const QString& text, const QStringList& clicks)
{
    FStale = false;
    FResult = text;
    FDetails.clear();
    FKind = TKind::Good;
    FClicks = clicks;
    ClicksLabel->setText(tr("Ходы: %1").arg(clicks.join(QStringLiteral(", "))));
    ClicksLabel->hide();
    ShowResult();
    ShowWarnings();
}

void TDesignStatus::MarkStale()
{
    if (FStale || (FResult.isEmpty() && FWarnings.isEmpty()))
        return;
    FStale = true;
    ShowResult();
    ShowWarnings();
}

void TDesignStatus::ShowResult()
{
    const QString colour = FStale                 ? QStringLiteral("#808080")
                           : FKind == TKind::Bad  ? QStringLiteral("#c00000")
                           : FKind == TKind::Good ? QStringLiteral("#006000")
                                                  : QString();
    QString html = FResult.toHtmlEscaped();
    // A solution with clicks to show is a link that opens the list.
    if (!FClicks.isEmpty())
        html = QStringLiteral("<a href=\"clicks\" style=\"color:%1\">%2</a>")
                   .arg(colour.isEmpty() ? QStringLiteral("#000080") : colour, html);
    else if (!colour.isEmpty())
        html = QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colour, html);
    if (FStale && !FResult.isEmpty())
        html += QStringLiteral(" <span style=\"color:#808080\"><i>%1</i></span>")
                    .arg(tr("(до правки текста; F9 проверит снова)").toHtmlEscaped());
    ResultLabel->setText(html);
    QStringList tip;
    if (FStale)
        tip << tr("Результат относится к тексту, каким он был до правки");
    if (!FDetails.isEmpty())
        tip << FDetails;
    if (!FClicks.isEmpty())
        tip << tr("Щелчок показывает или скрывает ходы");
    ResultLabel->setToolTip(tip.join(u'\n'));
}

void TDesignStatus::SetDetails(const QString& details)
{
    FDetails = details;
    ShowResult();
}

QString TDesignStatus::ResultText() const
{
    return FResult;
}

void TDesignStatus::ToggleClicks()
{
    if (FClicks.isEmpty())
        return;
    ClicksLabel->setVisible(ClicksLabel->isHidden());
}

bool TDesignStatus::ClicksShown() const
{
    return !FClicks.isEmpty() && !ClicksLabel->isHidden();
}

QString TDesignStatus::ClicksText() const
{
    return ClicksShown() ? ClicksLabel->text() : QString();
}

void TDesignStatus::SetWarnings(const QStringList& warnings)
{
    // Warnings come with a new result: neither is out of date any more.
    FWarnings = warnings;
    FStale = false;
    ShowWarnings();
    ShowResult();
}

void TDesignStatus::ShowWarnings()
{
    QStringList lines;
    for (const QString& w : FWarnings)
        lines << w.toHtmlEscaped();
    WarningsLabel->setText(
        QStringLiteral("<span style=\"color:%1\">%2</span>")
            .arg(FStale ? QStringLiteral("#808080") : QStringLiteral("#a05000"), lines.join(QStringLiteral("<br>"))));
    WarningsLabel->setVisible(!FWarnings.isEmpty());
}

void TDesignStatus::SetPen(const QString& text)
{
    if (PenLabel->text() == text)
        return;
    PenLabel->setText(text);
    PenLabel->setVisible(!text.isEmpty());
}

QString TDesignStatus::PenText() const
{
    return PenLabel->text();
}
