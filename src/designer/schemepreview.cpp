#include "designer/schemepreview.h"

#include "platform/errorreport.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

class TSchemePreview::TCanvas : public QWidget {
public:
    explicit TCanvas(TSchemePreview& owner) : QWidget(nullptr), FOwner(owner)
    {
        setObjectName(QStringLiteral("PreviewCanvas"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const TSchemeShot* shot = FOwner.Shot();
        if (!shot) {
            p.fillRect(rect(), palette().color(QPalette::Window));
            return;
        }
        p.drawImage(0, 0, shot->Picture);
        if (FOwner.FMarked < 0)
            return;
        // The caret line's pieces: a see-through red over them and a red edge round them.
        p.setPen(QPen(QColor(220, 0, 0), 2));
        p.setBrush(QColor(255, 0, 0, 90));
        for (const QRect& box : shot->BoxesOf(FOwner.FMarked))
            p.drawRect(box.adjusted(-1, -1, 0, 0));
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            platform::Guarded([&] { FOwner.ClickAt(e->position().toPoint()); });
    }

private:
    TSchemePreview& FOwner;
};

TSchemePreview::TSchemePreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Preview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ErrorLabel = new QLabel(this);
    ErrorLabel->setObjectName(QStringLiteral("PreviewError"));
    ErrorLabel->setWordWrap(true);
    ErrorLabel->setTextFormat(Qt::PlainText);
    ErrorLabel->setStyleSheet(QStringLiteral("QLabel { color: #b00000; padding: 2px; }"));
    ErrorLabel->hide();
    layout->addWidget(ErrorLabel);
    Scroll = new QScrollArea(this);
    Scroll->setObjectName(QStringLiteral("PreviewScroll"));
    Scroll->setFocusPolicy(Qt::NoFocus);
    Canvas = new TCanvas(*this);
    Canvas->resize(346, 383);
    Scroll->setWidget(Canvas);
    layout->addWidget(Scroll, 1);

    FTimer.setSingleShot(true);
    FTimer.setInterval(DelayMs);
    connect(&FTimer, &QTimer::timeout, this, [this] { platform::Guarded([&] { TranslateNow(); }); });
    FPool.setMaxThreadCount(1);
}

TSchemePreview::~TSchemePreview()
{
    // A worker still translating stops at its next line; its result is never shown.
    ++*FRevision;
    FPool.waitForDone();
}

void TSchemePreview::Schedule()
{
    ++*FRevision;
    FTimer.start();
}

void TSchemePreview::TranslateNow()
{
    FTimer.stop();
    if (!TextSource)
        return;
    const QStringList lines = TextSource();
    const quint64 revision = ++*FRevision;
    if (lines.size() <= ThreadFromLines) {
        auto shot = std::make_unique<TSchemeShot>();
        ShootScheme(lines, *shot);
        Show(std::move(shot), revision);
        return;
    }
    ++FJobs;
    FRunning = true;
    FPool.start([this, lines, revision, latest = FRevision] {
        const auto stale = [latest, revision] { return latest->load() != revision; };
        auto shot = std::make_shared<TSchemeShot>();
        const bool done = ShootScheme(lines, *shot, stale);
        // Posted to this object: the destructor waits for the worker, so it is still alive here,
        // and a posted call it did not take is dropped with it.
        QMetaObject::invokeMethod(
            this,
            [this, shot, done, stale, revision] {
                FRunning = --FJobs > 0;
                if (done && !stale())
                    Show(std::make_unique<TSchemeShot>(std::move(*shot)), revision);
            },
            Qt::QueuedConnection);
    });
}

void TSchemePreview::Show(std::unique_ptr<TSchemeShot> shot, quint64 revision)
{
    FShot = std::move(shot);
    FShotRevision = revision;
    if (FShot->Ok) {
        ErrorLabel->hide();
    } else {
        ErrorLabel->setText(FShot->ErrorLine >= 0 ? tr("Строка %1: %2").arg(FShot->ErrorLine + 1).arg(FShot->Message)
                                                  : FShot->Message);
        ErrorLabel->show();
    }
    Canvas->resize(FShot->Picture.size());
    Canvas->update();
    if (OnShot)
        OnShot();
}

void TSchemePreview::SetMarkedLine(int line)
{
    if (line == FMarked)
        return;
    FMarked = line;
    Canvas->update();
    if (!FShot)
        return;
    // What the line drew comes into view.
    QRect all;
    for (const QRect& box : FShot->BoxesOf(line))
        all |= box;
    if (!all.isNull())
        Scroll->ensureVisible(all.center().x(), all.center().y(), all.width() / 2 + 10, all.height() / 2 + 10);
}

void TSchemePreview::ClickAt(QPoint point)
{
    if (!FShot)
        return;
    const int line = FShot->LineAt(point);
    if (line >= 0 && OnLineClicked)
        OnLineClicked(line);
}
