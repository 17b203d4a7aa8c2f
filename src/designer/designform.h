// TDesignForm: the scheme designer window. The player writes a scheme in its editor, loads and
// saves it as a file and tries it in the game window; lines are coloured by their first character.
#pragma once

#include "designer/designhost.h"
#include "designer/fileman.h"
#include "designer/solverun.h"
#include "platform/codec.h"

#include <QString>
#include <QWidget>

class QMenu;
class QToolBar;
class QToolButton;
class QSplitter;
class TDesignAssist;
class TDesignStatus;
class TSchemePreview;
class THelpForm;
class TgwFindBar;
class TgwMemo;
struct TLinesChange;

class TDesignForm : public QWidget {
    Q_OBJECT
public:
    // host: the game window; neither it nor the help window is owned.
    explicit TDesignForm(IDesignHost* host = nullptr, QWidget* parent = nullptr);
    ~TDesignForm() override;

    void SetHost(IDesignHost* host) { FHost = host; }
    void SetHelpForm(THelpForm* help) { FHelpForm = help; }
    // The search run after every sound test; without one the strip only says the test passed.
    void SetSolver(TSolveRunner::TSolve solve) { Solver.Solve = std::move(solve); }

    // The window's caption as the program keeps it (the change marker " [*]" included).
    const QString& Caption() const { return FCaption; }
    bool TextModified() const { return FTextModified; }
    // How the text is written when saved: as its file was read, Windows-1251 for a new text.
    platform::TTextEncoding Encoding() const { return FEncoding; }

    // Controls.
    QToolBar* ToolBar1 = nullptr;
    QToolButton* NewBtn = nullptr;
    QToolButton* OpenBtn = nullptr;
    QToolButton* SaveBtn = nullptr;
    QToolButton* SaveAsBtn = nullptr;
    QToolButton* TestBtn = nullptr;
    QToolButton* HelpBtn = nullptr;
    // Shows the pen's place of every line in the gutter (Ctrl+P).
    QToolButton* PenBtn = nullptr;
    // The last files used, under the open button's arrow.
    QMenu* RecentMenu = nullptr;
    TgwMemo* Text = nullptr;
    TgwFindBar* FindBar = nullptr;  // Ctrl+F
    TDesignStatus* Status = nullptr;
    // The text (with its find bar) and the live picture side by side.
    QSplitter* Splitter = nullptr;
    TSchemePreview* Preview = nullptr;
    TDesignAssist* Assist = nullptr;
    TgwFileMan gwFileMan1;
    // The search for the shortest solution of the scheme tested last.
    TSolveRunner Solver;

    // Line styles made at creation, in this order after the editor's style 0.
    int SourceStyle = 0;
    int JointStyle = 0;
    int GateStyle = 0;
    int InputStyle = 0;
    int TerminalStyle = 0;
    int ErrorStyle = 0;

    // Handlers.
    void NewBtnClick();
    void OpenBtnClick();
    // Opens one of the last files used, from the open button's menu.
    void OpenRecent(const QString& fileName);
    void FillRecentMenu();
    void SaveBtnClick();
    void SaveAsBtnClick();
    // Hands the text to the game window; a faulty line is marked, brought into view with the caret
    // on it, and the error reported with its line number.
    void TestBtnClick();
    void HelpBtnClick();
    void PenBtnClick();
    void TextChange();
    // A key seen before the editor (the editor holds the window's focus); the key goes on to the
    // editor afterwards.
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FormCreate();
    void CreateToolBar();
    void SetCaption(const QString& caption);
    // The style a line gets by its first character.
    int StyleOfLine(const QString& line) const;
    // Caret to the start of the line, scrolled into the middle of the view when it was out of it.
    void GoToLine(int line);
    void ShowCaretPosition();
    // Where the window was put when shown; moved or resized from there, its place is remembered.
    void RememberPlace();
    void RecolourLine(int i);
    void LinesChange(const TLinesChange& change);
    void SolveDone(const TSolveRunner::TAnswer& answer);
    // "Схема решается за N ходов" with the word agreeing with N.
    static QString MovesText(int n);
    // What in a sound scheme will not play as its author likely meant, "Строка N: ..." each.
    static QStringList SchemeWarnings(const QStringList& lines);

    // A failure's message with the system's reason on a line of its own.
    static QString FailureText(const QString& message, const QString& reason);
    void gwFileMan1ReadyCreate(QString& fName);
    bool gwFileMan1ReadyOpen(const QString& fName);
    bool gwFileMan1ReadySave(const QString& fName);
    void gwFileMan1NameChanged(const QString& fName);

    IDesignHost* FHost;
    THelpForm* FHelpForm = nullptr;
    QString FCaption;
    bool FTextModified = false;
    platform::TTextEncoding FEncoding = platform::TTextEncoding::Cp1251;
    int FErrorLine = -1;
    QRect FPlacedGeometry;  // the line marked by the last failed test, until the next change
};
