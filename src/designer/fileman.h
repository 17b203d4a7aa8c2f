// TgwFileMan: runs New, Open, Save and Save As for one text document of its owner window. It keeps
// the file name and the modified flag, asks before a changed text is dropped and shows the file
// dialogs; reading and writing are left to the owner's handlers.
#pragma once

#include "platform/dialogs.h"

#include <QByteArray>
#include <QHash>
#include <QCoreApplication>
#include <QMetaObject>
#include <QString>
#include <QTabBar>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TgwFileMan;

// Options of the open and save dialogs.
enum TFileManOption : int {
    ofPathMustExist = 1,
    ofFileMustExist = 2,
    ofOverwritePrompt = 4,
    ofCreatePrompt = 8,
};
using TFileManOptions = int;

// Everything a file dialog is given before it is shown.
struct TFileDialogSetup {
    bool Save = false;
    QString Title;
    QString InitialDir;
    QString FileName;    // preset name
    QString DefaultExt;  // as the owner gave it, e.g. "*.ls"
    QString Filter;      // "description|pattern|description|pattern"
    int FilterIndex = 1;
    int HelpContext = 0;
    TFileManOptions Options = 0;
};

// What the file manager shows; the real one goes through the program's dialogs.
class IFileManUI {
public:
    virtual ~IFileManUI() = default;
    // The question before a changed text is dropped: Yes, No or Cancel.
    virtual platform::TMsgResult AskSave(const QString& text) = 0;
    // The file dialog; the chosen full name, empty when cancelled.
    virtual QString Execute(const TFileDialogSetup& setup) = 0;
    // The question before a file another program changed is written over: Yes to write.
    virtual platform::TMsgResult AskOverwrite(const QString& text);
};

// The tab control of multi-file mode, as the file manager uses it.
class IFileManTabs {
public:
    virtual ~IFileManTabs() = default;
    virtual int Count() const = 0;
    virtual QString Caption(int i) const = 0;
    virtual void SetCaption(int i, const QString& caption) = 0;
    virtual void Add(const QString& caption) = 0;
    virtual void Delete(int i) = 0;
    virtual int CurrentIndex() const = 0;
    virtual void SetCurrentIndex(int i) = 0;
    // The control's own events, fired on the file manager's behalf.
    virtual void FireChanging(TgwFileMan& sender) = 0;
    virtual void FireChange() = 0;
};

class TgwFileMan {
public:
    using TFileManCreateEvent = std::function<void(TgwFileMan& sender, QString& fName)>;
    // The handler may hand over the file's bytes (multi-file mode keeps them).
    using TFileManOpenEvent =
        std::function<bool(TgwFileMan& sender, const QString& fName, std::unique_ptr<QByteArray>& dataStream)>;
    using TFileManSaveEvent = std::function<bool(TgwFileMan& sender, const QString& fName)>;
    using TFileManNotify = std::function<void(TgwFileMan& sender, const QString& fName)>;
    using TFileManGetFileName = std::function<void(TgwFileMan& sender, QString& fName)>;
    using TFileManCloseEvent = std::function<void(TgwFileMan& sender)>;

    // owner: the window the dialogs belong to. ui: none for the program's dialogs.
    explicit TgwFileMan(QWidget* owner = nullptr, IFileManUI* ui = nullptr);
    ~TgwFileMan();
    TgwFileMan(const TgwFileMan&) = delete;
    TgwFileMan& operator=(const TgwFileMan&) = delete;

    void SetUI(IFileManUI* ui);

    // Settings.
    QString CheckMsg = QCoreApplication::translate("TgwFileMan", "Текст программы не был записан на диск. Записать?");
    // Asked before saving over a file that changed on disk since it was opened or saved here;
    // "%1" is the file's name.
    QString ChangedMsg =
        QCoreApplication::translate("TgwFileMan", "Файл %1 изменён другой программой. Записать поверх?");
    QString DefaultExt;
    QString Filter;
    int FilterIndex = 1;
    int HelpContext = 0;
    QString InitialDir;
    QString OpenTitle;
    QString SaveTitle;
    bool MultiFile = false;
    TFileManOptions OpenOptions = 0;
    TFileManOptions SaveOptions = 0;
    // Not owned. A tab control that is a QObject is let go of by itself when it is destroyed;
    // any other must be cleared (SetTabControl(nullptr)) by the owner before it goes.
    IFileManTabs* TabControl() const { return FTabControl; }
    void SetTabControl(IFileManTabs* tabs);

    TFileManCreateEvent OnReadyCreate;
    TFileManOpenEvent OnReadyOpen;
    TFileManSaveEvent OnReadySave;
    TFileManNotify OnNameChanged;
    TFileManGetFileName OnGetFileName;
    TFileManCloseEvent OnCloseFile;  // no command fires it

    // State.
    bool Modified() const { return FModified; }
    const QString& FileName() const { return FFileName; }
    const QString& UntitledName() const { return FUntitledName; }

    // Commands.
    void SetModified() { FModified = true; }
    // Ok when nothing was asked, else the answer; Yes has run Save (whether or not it saved).
    platform::TMsgResult CheckSave();
    // False when the user cancelled the question.
    bool CloseQuery() { return CheckSave() != platform::TMsgResult::Cancel; }
    void New();
    // Opens fileName, or the file chosen in the open dialog when it is empty; true when opened.
    bool Open(const QString& fileName = QString());
    // Saves under the current name; when that does not succeed, falls back to SaveAs. A file
    // that another program changed since it was opened or saved here is written over only when
    // the player says so; declined, SaveAs offers another name.
    bool Save();
    bool SaveAs();
    // Sets the name and reports it, even when it stays the same.
    void SetFileName(const QString& name);
    bool IsMultiFile() const { return MultiFile && FTabControl; }

    // Multi-file mode: one entry per tab, its stream "0" followed by the file's bytes.
    struct TFileEntry {
        QString Name;
        QByteArray Stream;
    };
    const std::vector<TFileEntry>& FileList() const { return FFileList; }

    // The setups the two dialogs were last given, and what they hold now.
    const TFileDialogSetup& OpenDialog() const { return FOpenDialog; }
    const TFileDialogSetup& SaveDialog() const { return FSaveDialog; }

    // File name helpers: the name without its folder; the extension from the last "." of the
    // name part on (empty when none); the extension part of a default extension such as "*.ls".
    static QString ExtractFileName(const QString& path);
    static QString ExtractFileExt(const QString& path);
    static QString DefaultExtPart(const QString& defaultExt);

private:
    // What tells a file changed on disk: another program's save replaces it or rewrites it.
    struct TDiskStamp {
        qint64 Size = -1;
        qint64 Seconds = 0;
        qint64 Nanoseconds = 0;
        quint64 Inode = 0;
        quint64 Device = 0;
        bool operator==(const TDiskStamp&) const = default;
    };
    static TDiskStamp StampOf(const QString& name);
    // The file as this component last read or wrote it.
    void RememberStamp(const QString& name);
    // False when the file changed on disk and the player would not write over it.
    bool MayWriteOver(const QString& name);
    bool DoSave(bool useCurrentName);
    // Fills a dialog's set-up from the component's shared settings.
    void SetUpDialog(TFileDialogSetup& d, bool save, TFileManOptions options, const QString& title) const;
    void DropPristineTabOrKeep();
    int FindInFileList(const QString& name) const;

    QWidget* FOwner;
    IFileManUI* FUI;
    std::unique_ptr<IFileManUI> FOwnUI;
    IFileManTabs* FTabControl = nullptr;
    QMetaObject::Connection FTabsGone;
    bool FModified = false;
    QString FFileName;
    QString FUntitledName;
    TFileDialogSetup FOpenDialog;
    TFileDialogSetup FSaveDialog;
    std::vector<TFileEntry> FFileList;
    QHash<QString, TDiskStamp> FStamps;
};

// The program's file manager UI: the question box and Qt's file dialogs, through
// platform::Dialogs().
class TFileManDialogs : public IFileManUI {
public:
    explicit TFileManDialogs(QWidget* owner) : FOwner(owner) {}
    platform::TMsgResult AskSave(const QString& text) override;
    QString Execute(const TFileDialogSetup& setup) override;
    platform::TMsgResult AskOverwrite(const QString& text) override;

    // "description|pattern|..." as Qt's name filters.
    static QStringList QtNameFilters(const QString& filter);
    // Why the dialog must not take this name (a missing folder or file its options forbid);
    // empty when it may.
    static QString Refusal(const TFileDialogSetup& setup, const QString& name);

private:
    QWidget* FOwner;
};

// A tab bar for multi-file mode, with the two events the file manager fires on its behalf.
class TgwFileTabs : public QTabBar, public IFileManTabs {
    Q_OBJECT
public:
    explicit TgwFileTabs(QWidget* parent = nullptr);

    // Before the file manager replaces the current tab's document, and after a tab is chosen.
    std::function<void(TgwFileMan& sender)> OnChanging;
    std::function<void(TgwFileTabs& sender)> OnChange;

    int Count() const override { return count(); }
    QString Caption(int i) const override { return tabText(i); }
    void SetCaption(int i, const QString& caption) override { setTabText(i, caption); }
    void Add(const QString& caption) override;
    void Delete(int i) override;
    int CurrentIndex() const override { return currentIndex(); }
    void SetCurrentIndex(int i) override;
    void FireChanging(TgwFileMan& sender) override;
    void FireChange() override;

private:
    // The file manager changes the tabs: the bar's own change notices are not the player's.
    template <class F>
    void Quietly(F f)
    {
        const bool was = FQuiet;
        FQuiet = true;
        f();
        FQuiet = was;
    }
    bool FQuiet = false;
};
