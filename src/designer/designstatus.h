// TDesignStatus: the designer's status strip below the editor: the caret's line and column, the
// last test's result (an error with its line, or whether the scheme can be solved) and its warnings.
#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;

class TDesignStatus : public QWidget {
    Q_OBJECT
public:
    enum class TKind { Plain, Good, Bad };

    explicit TDesignStatus(QWidget* parent = nullptr);

    // Line and column as the author counts them, from 1. The strip takes them once per turn of
    // the event loop, ahead of the paint that follows: keys handled in one turn change it once,
    // and not at all when the caret ends where it was.
    void SetPosition(int line, int column);
    // The result of the last test; an empty text clears it (and the click list under it).
    void SetResult(const QString& text, TKind kind = TKind::Plain);
    // A solved scheme: the result opens the list of clicks, one switch name each, when clicked.
    void SetSolution(const QString& text, const QStringList& clicks);
    void SetWarnings(const QStringList& warnings);
    // The text has changed since the result and warnings were found: they are shown greyed and
    // said to be out of date until the next result.
    void MarkStale();
    bool Stale() const { return FStale; }
    // More about the result, shown as its tooltip; every new result clears it.
    void SetDetails(const QString& details);
    QString Details() const { return FDetails; }

    // Where the pen stands after the caret's line, under the result.
    void SetPen(const QString& text);
    QString PenText() const;

    QString PositionText() const;
    QString ResultText() const;
    TKind ResultKind() const { return FKind; }
    QStringList Warnings() const { return FWarnings; }
    // The list of clicks when it is shown, else empty.
    QString ClicksText() const;
    bool ClicksShown() const;
    // What a click on the result does: shows or hides the list of clicks.
    void ToggleClicks();

    QLabel* PositionLabel = nullptr;
    QLabel* ResultLabel = nullptr;
    QLabel* ClicksLabel = nullptr;
    QLabel* WarningsLabel = nullptr;
    QLabel* PenLabel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ShowResult();
    void ShowWarnings();
    void ShowPosition() const;

    QString FResult;
    QString FDetails;
    TKind FKind = TKind::Plain;
    bool FStale = false;
    QStringList FClicks;
    QStringList FWarnings;
    int FLine = 1;
    int FColumn = 1;
    mutable bool FPositionPending = false;
};
