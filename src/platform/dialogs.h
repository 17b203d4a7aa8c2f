// Every message box, question, file dialog and modal window goes through this interface, so tests
// can answer them from a script and never block on a real modal window.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <memory>

class QWidget;
class QDialog;

namespace platform {

enum class TMsgKind { Warning, Error, Information, Confirmation };
enum class TMsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
// Closed: the box was shut with its close box, which some questions read apart from Escape.
enum class TMsgResult { Ok, Cancel, Yes, No, Closed };

class IDialogs {
public:
    virtual ~IDialogs() = default;
    // A message box with the caption of its kind ("Предупреждение", "Ошибка", ...).
    virtual TMsgResult Message(QWidget* parent, TMsgKind kind, const QString& text,
                               TMsgButtons buttons = TMsgButtons::Ok) = 0;
    // A message box with a caption of the caller's own (the error report titled "Вентилон").
    virtual TMsgResult MessageTitled(QWidget* parent, TMsgKind kind, const QString& title, const QString& text,
                                     TMsgButtons buttons = TMsgButtons::Ok) = 0;
    // The open and save dialogs; an empty result means the user cancelled.
    virtual QString OpenFileName(QWidget* parent, const QString& title, const QString& dir, const QString& filter) = 0;
    virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& dir, const QString& filter) = 0;
    // Shows a dialog modally and returns its QDialog result code.
    virtual int Exec(QDialog* dialog) = 0;
};

// The real dialogs on screen.
class TQtDialogs : public IDialogs {
public:
    TMsgResult Message(QWidget* parent, TMsgKind kind, const QString& text, TMsgButtons buttons) override;
    TMsgResult MessageTitled(QWidget* parent, TMsgKind kind, const QString& title, const QString& text,
                             TMsgButtons buttons) override;
    QString OpenFileName(QWidget* parent, const QString& title, const QString& dir, const QString& filter) override;
    QString SaveFileName(QWidget* parent, const QString& title, const QString& dir, const QString& filter) override;
    int Exec(QDialog* dialog) override;
};

// Answers from a script, in order, and records what was asked; for tests.
class TScriptedDialogs : public IDialogs {
public:
    struct Asked {
        TMsgKind Kind;
        QString Title;
        QString Text;
    };
    std::deque<TMsgResult> Answers;  // for Message; Ok (or Yes when asked yes/no) when empty
    std::deque<QString> FileNames;   // for Open/SaveFileName; empty (cancel) when exhausted
    std::deque<int> ExecResults;     // for Exec; the dialog's own accept/reject is not run
    std::deque<Asked> Log;           // every message shown, oldest first
    QStringList ExecTitles;          // window titles of the dialogs shown

    TMsgResult Message(QWidget* parent, TMsgKind kind, const QString& text, TMsgButtons buttons) override;
    TMsgResult MessageTitled(QWidget* parent, TMsgKind kind, const QString& title, const QString& text,
                             TMsgButtons buttons) override;
    QString OpenFileName(QWidget* parent, const QString& title, const QString& dir, const QString& filter) override;
    QString SaveFileName(QWidget* parent, const QString& title, const QString& dir, const QString& filter) override;
    int Exec(QDialog* dialog) override;
};

// The caption of a message box of this kind.
QString MsgCaption(TMsgKind kind);

// The program-wide dialogs; the real ones unless a test put its own in place.
IDialogs& Dialogs();
// Replaces the program-wide dialogs (tests); pass nullptr to go back to the real ones.
void SetDialogs(IDialogs* dialogs);

}  // namespace platform
