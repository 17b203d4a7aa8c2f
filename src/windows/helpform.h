// The help window: a topmost, non-modal reader for the program's built-in rich texts (the
// rules and the scheme designer's guide).
#pragma once

#include <QWidget>

class QTextBrowser;

class THelpForm : public QWidget {
    Q_OBJECT
public:
    explicit THelpForm(QWidget* parent = nullptr);

    // Loads the built-in text of this name ("RRULES", "RSCHEMELANG") and shows the window;
    // a text that cannot be loaded gives an error box and leaves the view empty.
    void ShowHelp(const QString& name);

    QTextBrowser* REdit() const { return FREdit; }

protected:
    // Escape closes (hides) the window, as the close box does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBrowser* FREdit;
};
