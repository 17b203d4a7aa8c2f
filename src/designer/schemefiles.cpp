#include "designer/schemefiles.h"

#include "designer/schemeencoding.h"
#include "platform/codec.h"
#include "platform/schemefolders.h"

#include <QCoreApplication>

TGameSchemeFiles::TGameSchemeFiles(QWidget* owner, const QString& programDir, IFileManUI* ui)
    : gwFileMan1(owner, ui), FOwner(owner)
{
    gwFileMan1.CheckMsg =
        QCoreApplication::translate("TGameSchemeFiles", "Логическая схема не была записана на диск. Записать?");
    gwFileMan1.DefaultExt = QStringLiteral("*.ls");
    gwFileMan1.Filter =
        QCoreApplication::translate("TGameSchemeFiles", "Логические схемы (*.ls)|*.ls|Все файлы (*.*)|*.*");
    gwFileMan1.FilterIndex = 1;
    gwFileMan1.InitialDir = programDir;
    gwFileMan1.OpenTitle = QCoreApplication::translate("TGameSchemeFiles", "Загрузить логическую схему");
    gwFileMan1.SaveTitle = QCoreApplication::translate("TGameSchemeFiles", "Сохранить логическую схему");
    gwFileMan1.MultiFile = false;
    gwFileMan1.OpenOptions = ofPathMustExist | ofFileMustExist;
    gwFileMan1.SaveOptions = ofPathMustExist | ofCreatePrompt;
    gwFileMan1.OnReadyOpen = [this](TgwFileMan&, const QString& name, std::unique_ptr<QByteArray>&) {
        return gwFileMan1ReadyOpen(name);
    };
    gwFileMan1.OnReadySave = [this](TgwFileMan&, const QString& name) { return gwFileMan1ReadySave(name); };
    gwFileMan1.OnNameChanged = [this](TgwFileMan&, const QString& name) { gwFileMan1NameChanged(name); };
}

bool TGameSchemeFiles::OpenAndPlay()
{
    gwFileMan1.InitialDir = platform::SchemeFolders().StartFolder(false);
    if (!gwFileMan1.Open())
        return false;
    platform::SchemeFolders().FileUsed(gwFileMan1.FileName(), false);
    return true;
}

bool TGameSchemeFiles::gwFileMan1ReadyOpen(const QString& fName)
{
    QString text;
    platform::TTextEncoding encoding = platform::TTextEncoding::Cp1251;
    if ((!LoadScheme && !PlayScheme) || !platform::ReadTextFile(fName, text, nullptr, &encoding))
        return false;
    FEncoding = encoding;
    if (PlayScheme)
        return PlayScheme(fName, platform::SplitLines(text));
    try {
        LoadScheme(platform::SplitLines(text));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool TGameSchemeFiles::gwFileMan1ReadySave(const QString& fName)
{
    if (!SchemeLines)
        return false;
    // Written in the encoding the file was read in, as the designer writes its files.
    const QString text = platform::JoinLinesCrLf(SchemeLines());
    platform::TTextEncoding encoding = FEncoding;
    if (!ChooseSchemeEncoding(FOwner, text, encoding) || !platform::WriteTextFile(fName, text, nullptr, encoding))
        return false;
    FEncoding = encoding;
    return true;
}

void TGameSchemeFiles::gwFileMan1NameChanged(const QString& fName)
{
    if (SetCaption)
        SetCaption(QCoreApplication::translate("TGameSchemeFiles", "Вентилон: ") + TgwFileMan::ExtractFileName(fName));
}
