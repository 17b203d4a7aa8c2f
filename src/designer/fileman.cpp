#include "designer/fileman.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <sys/stat.h>

using platform::TMsgResult;

namespace {
bool IsPathDelimiter(QChar c)
{
#ifdef Q_OS_WIN
    return c == u'/' || c == u'\\' || c == u':';
#else
    return c == u'/';
#endif
}

int NamePartStart(const QString& path)
{
    int i = path.size();
    while (i > 0 && !IsPathDelimiter(path[i - 1]))
        --i;
    return i;
}
}  // namespace

TgwFileMan::TgwFileMan(QWidget* owner, IFileManUI* ui) : FOwner(owner), FUI(ui)
{
    SetUI(ui);
}

TgwFileMan::~TgwFileMan()
{
    QObject::disconnect(FTabsGone);
}

void TgwFileMan::SetTabControl(IFileManTabs* tabs)
{
    QObject::disconnect(FTabsGone);
    FTabControl = tabs;
    if (auto* obj = dynamic_cast<QObject*>(tabs))
        FTabsGone = QObject::connect(obj, &QObject::destroyed, [this] { FTabControl = nullptr; });
}

void TgwFileMan::SetUI(IFileManUI* ui)
{
    if (ui) {
        FUI = ui;
        FOwnUI.reset();
    } else {
        FOwnUI = std::make_unique<TFileManDialogs>(FOwner);
        FUI = FOwnUI.get();
    }
}

QString TgwFileMan::ExtractFileName(const QString& path)
{
    return path.mid(NamePartStart(path));
}

QString TgwFileMan::ExtractFileExt(const QString& path)
{
    const int start = NamePartStart(path);
    const int dot = path.lastIndexOf(u'.');
    return dot >= start ? path.mid(dot) : QString();
}

QString TgwFileMan::DefaultExtPart(const QString& defaultExt)
{
    const int dot = defaultExt.lastIndexOf(u'.');
    return dot >= 0 ? defaultExt.mid(dot) : QString();
}

TMsgResult IFileManUI::AskOverwrite(const QString& text)
{
    return platform::Dialogs().Message(nullptr, platform::TMsgKind::Warning, text, platform::TMsgButtons::YesNo);
}

TgwFileMan::TDiskStamp TgwFileMan::StampOf(const QString& name)
{
    struct stat st {};
    if (::stat(QFile::encodeName(name).constData(), &st) != 0)
        return {};
    return {qint64(st.st_size), qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec), quint64(st.st_ino),
            quint64(st.st_dev)};
}

void TgwFileMan::RememberStamp(const QString& name)
{
    FStamps.insert(QFileInfo(name).absoluteFilePath(), StampOf(name));
}

bool TgwFileMan::MayWriteOver(const QString& name)
{
    const QString full = QFileInfo(name).absoluteFilePath();
    const auto known = FStamps.constFind(full);
    const TDiskStamp now = StampOf(name);
    // A file never read or written here is the save dialog's question; one that is gone
    // loses nothing.
    if (known == FStamps.cend() || now.Size < 0 || now == *known)
        return true;
    QString question = ChangedMsg;
    question.replace(QStringLiteral("%1"), QDir::toNativeSeparators(full));
    return FUI->AskOverwrite(question) == TMsgResult::Yes;
}

void TgwFileMan::SetFileName(const QString& name)
{
    FFileName = name;
    if (OnNameChanged)
        OnNameChanged(*this, FFileName);
}

TMsgResult TgwFileMan::CheckSave()
{
    if (!FModified)
        return TMsgResult::Ok;
    QString question = CheckMsg;
    const int at = question.indexOf(QStringLiteral("%s"));
    if (at >= 0) {
        QString name = ExtractFileName(FFileName);
        if (name.isEmpty() && IsMultiFile()) {
            const int cur = FTabControl->CurrentIndex();
            if (cur >= 0 && cur < FTabControl->Count())
                name = FTabControl->Caption(cur);
        }
        if (OnGetFileName)
            OnGetFileName(*this, name);
        question.replace(at, 2, name);
    }
    const TMsgResult answer = FUI->AskSave(question);
    if (answer == TMsgResult::Yes && !Save()) {
        // The player wanted the text kept: when it was not written it must not be dropped.
        return TMsgResult::Cancel;
    }
    return answer == TMsgResult::Yes || answer == TMsgResult::No ? answer : TMsgResult::Cancel;
}

void TgwFileMan::DropPristineTabOrKeep()
{
    if (FTabControl->Count() == 1 && FFileName.isEmpty() && !FModified) {
        if (!FFileList.empty())
            FFileList.erase(FFileList.begin());
        FTabControl->Delete(0);
    } else {
        FTabControl->FireChanging(*this);
    }
}

int TgwFileMan::FindInFileList(const QString& name) const
{
    for (size_t i = 0; i < FFileList.size(); ++i)
        if (FFileList[i].Name == name)
            return int(i);
    return -1;
}

void TgwFileMan::New()
{
    if (!IsMultiFile() && CheckSave() == TMsgResult::Cancel)
        return;
    if (!OnReadyCreate)
        return;
    const bool multi = IsMultiFile();
    if (multi)
        DropPristineTabOrKeep();
    QString name = FUntitledName;
    OnReadyCreate(*this, name);
    if (multi) {
        FFileList.push_back({QString(), QByteArray("0")});
        FTabControl->Add(name);
        FTabControl->SetCurrentIndex(FTabControl->Count() - 1);
        FTabControl->FireChange();
    }
    FModified = false;
    SetFileName(FUntitledName);
}

bool TgwFileMan::Open(const QString& fileName)
{
    if (!MultiFile && CheckSave() == TMsgResult::Cancel)
        return false;
    SetUpDialog(FOpenDialog, false, OpenOptions, OpenTitle);
    QString name = fileName;
    if (name.isEmpty()) {
        const QString chosen = FUI->Execute(FOpenDialog);
        if (chosen.isEmpty())
            return false;
        FOpenDialog.FileName = chosen;
        name = chosen;
    }
    if (!OnReadyOpen)
        return false;
    const bool multi = IsMultiFile();
    if (multi) {
        const int known = FindInFileList(name);
        if (known >= 0) {
            if (FTabControl->CurrentIndex() != known) {
                FTabControl->SetCurrentIndex(known);
                FTabControl->FireChange();
            }
            return false;
        }
        DropPristineTabOrKeep();
    }
    std::unique_ptr<QByteArray> data;
    if (!OnReadyOpen(*this, name, data))
        return false;
    RememberStamp(name);
    if (multi) {
        QByteArray stream("0");
        if (data)
            stream += *data;
        FFileList.push_back({name, stream});
        FTabControl->Add(ExtractFileName(name));
        FTabControl->SetCurrentIndex(FTabControl->Count() - 1);
    }
    SetFileName(name);
    FModified = false;
    return true;
}

void TgwFileMan::SetUpDialog(TFileDialogSetup& d, bool save, TFileManOptions options, const QString& title) const
{
    d.Save = save;
    d.DefaultExt = DefaultExt;
    d.Filter = Filter;
    d.FilterIndex = FilterIndex;
    d.HelpContext = HelpContext;
    d.InitialDir = InitialDir;
    d.Options = options;
    d.Title = title;
}

bool TgwFileMan::DoSave(bool useCurrentName)
{
    const QString ext = DefaultExtPart(DefaultExt);
    FSaveDialog.FileName = FFileName;
    if (!ext.isEmpty() && ExtractFileExt(FFileName) == ext)
        FSaveDialog.FileName = FFileName.left(FFileName.size() - ext.size());
    SetUpDialog(FSaveDialog, true, SaveOptions, SaveTitle);
    const bool current = useCurrentName && !FFileName.isEmpty();
    QString name = FFileName;
    if (!current) {
        name = FUI->Execute(FSaveDialog);
        if (name.isEmpty())
            return false;
    }
    if (!OnReadySave)
        return false;
    if (ExtractFileExt(name).isEmpty())
        name += ext;
    FSaveDialog.FileName = name;
    if (!MayWriteOver(name) || !OnReadySave(*this, name))
        return false;
    RememberStamp(name);
    if (MultiFile && FTabControl) {
        const int cur = FTabControl->CurrentIndex();
        if (cur >= 0 && cur < FTabControl->Count())
            FTabControl->SetCaption(cur, ExtractFileName(name));
        if (cur >= 0 && cur < int(FFileList.size()))
            FFileList[cur].Name = name;
    }
    SetFileName(name);
    FModified = false;
    return true;
}

bool TgwFileMan::Save()
{
    return DoSave(true) || SaveAs();
}

bool TgwFileMan::SaveAs()
{
    return DoSave(false);
}

TMsgResult TFileManDialogs::AskSave(const QString& text)
{
    const TMsgResult r =
        platform::Dialogs().Message(FOwner, platform::TMsgKind::Warning, text, platform::TMsgButtons::YesNoCancel);
    return r == TMsgResult::Yes || r == TMsgResult::No ? r : TMsgResult::Cancel;
}

TMsgResult TFileManDialogs::AskOverwrite(const QString& text)
{
    return platform::Dialogs().Message(FOwner, platform::TMsgKind::Warning, text, platform::TMsgButtons::YesNo);
}

QStringList TFileManDialogs::QtNameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(u'|');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString desc = parts[i].trimmed();
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns)
            p = p.trimmed();
        const QString list = patterns.join(u' ');
        // Qt reads the patterns from the parentheses at the end of the description.
        if (desc.endsWith(QStringLiteral("(") + list + QStringLiteral(")")))
            result.append(desc);
        else
            result.append(desc + QStringLiteral(" (") + list + QStringLiteral(")"));
    }
    return result;
}

QString TFileManDialogs::Execute(const TFileDialogSetup& setup)
{
    QFileDialog dialog(FOwner, setup.Title);
    dialog.setAcceptMode(setup.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!setup.Save && (setup.Options & ofFileMustExist) ? QFileDialog::ExistingFile
                                                                        : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(setup.Options & ofOverwritePrompt));
    const QStringList filters = QtNameFilters(setup.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (setup.FilterIndex >= 1 && setup.FilterIndex <= filters.size())
            dialog.selectNameFilter(filters[setup.FilterIndex - 1]);
    }
    // The dialog adds the extension itself, so its overwrite question sees the name written.
    QString suffix = TgwFileMan::DefaultExtPart(setup.DefaultExt);
    if (suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    if (!suffix.isEmpty() && !suffix.contains(u'*') && !suffix.contains(u'?'))
        dialog.setDefaultSuffix(suffix);
    if (!setup.InitialDir.isEmpty())
        dialog.setDirectory(setup.InitialDir);
    // The open dialog's last file would take it back to that file's folder: where it starts
    // is the folder it was given.
    const bool elsewhere = !setup.Save && !setup.InitialDir.isEmpty() &&
                           QFileInfo(setup.FileName).absolutePath() != QDir(setup.InitialDir).absolutePath();
    if (!setup.FileName.isEmpty() && !elsewhere)
        dialog.selectFile(setup.FileName);
    // Qt's own dialog takes a name in a folder that does not exist; such a name is refused here
    // and the dialog shown again, so the save cannot fail for it afterwards.
    for (;;) {
        if (platform::Dialogs().Exec(&dialog) != QDialog::Accepted)
            return {};
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty())
            return {};
        const QString refusal = Refusal(setup, chosen.first());
        if (refusal.isEmpty())
            return chosen.first();
        platform::Dialogs().Message(FOwner, platform::TMsgKind::Warning, refusal, platform::TMsgButtons::Ok);
    }
}

QString TFileManDialogs::Refusal(const TFileDialogSetup& setup, const QString& name)
{
    const QFileInfo info(name);
    if ((setup.Options & ofPathMustExist) && !info.absoluteDir().exists())
        return QCoreApplication::translate("TFileManDialogs", "Папка %1 не существует.")
            .arg(QDir::toNativeSeparators(info.absolutePath()));
    if (!setup.Save && (setup.Options & ofFileMustExist) && !info.exists())
        return QCoreApplication::translate("TFileManDialogs", "Файл %1 не существует.")
            .arg(QDir::toNativeSeparators(info.absoluteFilePath()));
    return {};
}

TgwFileTabs::TgwFileTabs(QWidget* parent) : QTabBar(parent)
{
    // A tab the player picks is a change of document the owner must hear of.
    connect(this, &QTabBar::currentChanged, this, [this](int) {
        if (!FQuiet && OnChange)
            OnChange(*this);
    });
}

void TgwFileTabs::SetCurrentIndex(int i)
{
    Quietly([&] { setCurrentIndex(i); });
}

void TgwFileTabs::Add(const QString& caption)
{
    Quietly([&] { addTab(caption); });
}

void TgwFileTabs::Delete(int i)
{
    Quietly([&] { removeTab(i); });
}

void TgwFileTabs::FireChanging(TgwFileMan& sender)
{
    if (OnChanging)
        OnChanging(sender);
}

void TgwFileTabs::FireChange()
{
    if (OnChange)
        OnChange(*this);
}
