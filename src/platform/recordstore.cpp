#include "platform/recordstore.h"

#include "platform/errors.h"
#include "platform/filelock.h"
#include "platform/inifile.h"
#include "platform/userfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

namespace {

const QString kSection = QStringLiteral("Records");

QString& DefaultOverride()
{
    static QString folder;
    return folder;
}

// Values are kept as hex digits so any byte, zero included, survives a text file unchanged.
bool FromHex(const QString& text, QByteArray& out)
{
    if (text.size() % 2 != 0)
        return false;
    for (QChar c : text)
        if (!isxdigit(c.unicode() < 0x80 ? c.unicode() : 'x'))
            return false;
    out = QByteArray::fromHex(text.toLatin1());
    return true;
}

}  // namespace

TRecordStore::TRecordStore(const QString& folder) : FFolder(folder.isEmpty() ? DefaultFolder() : folder)
{
}

QString TRecordStore::DefaultFolder()
{
    if (!DefaultOverride().isEmpty())
        return DefaultOverride();
    return UserFolder();
}

void TRecordStore::SetDefaultFolder(const QString& folder)
{
    DefaultOverride() = folder;
}

QString TRecordStore::FileName() const
{
    return QDir(FFolder).filePath(QStringLiteral("records.ini"));
}

TRecordStore::TValues TRecordStore::Read() const
{
    TValues values;
    const TIniFile ini(FileName());
    for (int i = 0; i < ValueCount; ++i) {
        QByteArray v;
        if (FromHex(ini.ReadString(kSection, QString::number(i + 1), QString()), v))
            values[i] = v;
    }
    return values;
}

void TRecordStore::Write(const TValues& values) const
{
    const QString name = FileName();
    QString error;
    if (QDir().mkpath(FFolder)) {
        TIniFile ini(name);
        for (int i = 0; i < ValueCount; ++i)
            ini.WriteString(kSection, QString::number(i + 1), QString::fromLatin1(values[i].toHex()));
        if (ini.UpdateFile(&error))
            return;
    } else {
        error = QCoreApplication::translate("RecordStore", "нет доступа к папке");
    }
    const QString pattern =
        QCoreApplication::translate("RecordStore", "Не удалось записать таблицу рекордов в файл '%s' (%s)");
    throw EVentilonError(FormatMsg(FormatMsg(pattern, QDir::toNativeSeparators(name)), error));
}

TRecordStore::TValues TRecordStore::Update(const std::function<TValues(const TValues& stored)>& merge) const
{
    // The folder first: the lock file lies in it.
    QDir().mkpath(FFolder);
    const TFileLock lock(FileName());
    const TValues values = merge(Read());
    Write(values);
    return values;
}

}  // namespace platform
