// TSchemePreview: the designer's live picture of the scheme beside the text. It translates the
// text again a moment after typing stops (off the window's thread for a long text, the result
// dropped when the text changed meanwhile), marks what the caret's line drew, and a click on a
// pipe or gate names the line that drew it.
#pragma once

#include "designer/schemeshot.h"

#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

class QLabel;
class QScrollArea;

class TSchemePreview : public QWidget {
    Q_OBJECT
public:
    // The pause after the last change before the text is translated again.
    static constexpr int DelayMs = 300;
    // Texts of more lines than this are translated off the window's thread.
    static constexpr int ThreadFromLines = 2000;

    explicit TSchemePreview(QWidget* parent = nullptr);
    ~TSchemePreview() override;

    // Where the text comes from when the timer fires.
    std::function<QStringList()> TextSource;
    // A click in the picture on what the line drew.
    std::function<void(int line)> OnLineClicked;
    // A new picture is shown.
    std::function<void()> OnShot;

    // The text changed: the picture is made again DelayMs after the last such call.
    void Schedule();
    // Makes the picture of the text now (on a worker for a long text).
    void TranslateNow();
    // Whether a translation is waiting for its timer or running.
    bool Busy() const { return FTimer.isActive() || FRunning; }

    // The line whose pipes are marked.
    void SetMarkedLine(int line);
    int MarkedLine() const { return FMarked; }

    // The picture shown last, or null before the first.
    const TSchemeShot* Shot() const { return FShot.get(); }
    // Whether it shows the text as it is now: no change came after the text it was made of.
    bool ShotCurrent() const { return FShot && FShotRevision == FRevision->load(); }
    // What a click at a point of the picture (its own coordinates) does.
    void ClickAt(QPoint point);

    QTimer& Timer() { return FTimer; }
    QLabel* ErrorLabel = nullptr;
    QScrollArea* Scroll = nullptr;
    QWidget* Canvas = nullptr;  // the picture with the marks over it

private:
    class TCanvas;
    void Show(std::unique_ptr<TSchemeShot> shot, quint64 revision);

    QTimer FTimer;
    QThreadPool FPool;
    // Counts the changes; a worker's result is shown only while it is still the latest.
    std::shared_ptr<std::atomic<quint64>> FRevision = std::make_shared<std::atomic<quint64>>(0);
    bool FRunning = false;
    int FJobs = 0;
    std::unique_ptr<TSchemeShot> FShot;
    quint64 FShotRevision = 0;
    int FMarked = -1;
};
