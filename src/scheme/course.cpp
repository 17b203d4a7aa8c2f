#include "scheme/course.h"

#include "gates/formula.h"
#include "platform/codec.h"
#include "platform/syserror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace course {

namespace {

constexpr qint64 MaxIndexBytes = 1 << 20;
const char* const Index = "course.json";

TCourseText ReadText(const QJsonValue& v)
{
    if (v.isString())
        return {v.toString(), {}};
    const QJsonObject o = v.toObject();
    return {o.value(QStringLiteral("ru")).toString(), o.value(QStringLiteral("en")).toString()};
}

}  // namespace

QString TCourseText::In(const QString& language) const
{
    if (language == QLatin1String("en") && !En.isEmpty())
        return En;
    return Ru.isEmpty() ? En : Ru;
}

QString TCourse::LevelPath(int i) const
{
    return Folder + u'/' + Levels.at(size_t(i)).File;
}

bool LoadCourse(const QString& folder, TCourse& course, QString& error)
{
    const QString path = folder + u'/' + QLatin1String(Index);
    const auto fail = [&](const QString& why) {
        error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return fail(QCoreApplication::translate("course", "нет такого файла"));
    if (file.size() > MaxIndexBytes)
        return fail(QCoreApplication::translate("course", "файл слишком велик"));
    if (!file.open(QIODevice::ReadOnly))
        return fail(platform::SystemErrorText(file.errorString()));
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(file.read(MaxIndexBytes), &parse);
    if (parse.error != QJsonParseError::NoError)
        return fail(QCoreApplication::translate("course", "ошибка в описании курса, позиция %1: %2")
                        .arg(parse.offset)
                        .arg(parse.errorString()));
    const QJsonObject root = doc.object();
    TCourse c;
    c.Folder = folder;
    c.Title = ReadText(root.value(QStringLiteral("title")));
    const QJsonArray levels = root.value(QStringLiteral("levels")).toArray();
    for (qsizetype i = 0; i < levels.size(); ++i) {
        const QJsonObject o = levels.at(i).toObject();
        TCourseLevel level;
        level.File = o.value(QStringLiteral("file")).toString();
        // A level's file lies in the course's folder: no path that climbs out of it.
        if (level.File.isEmpty() || QDir::isAbsolutePath(level.File) || level.File.contains(QLatin1String("..")))
            return fail(QCoreApplication::translate("course", "у уровня %1 нет файла схемы в папке курса").arg(i + 1));
        level.Gate = o.value(QStringLiteral("gate")).toString();
        level.Title = ReadText(o.value(QStringLiteral("title")));
        if (level.Title.Ru.isEmpty() && level.Title.En.isEmpty())
            level.Title.Ru = QFileInfo(level.File).completeBaseName();
        level.Card = ReadText(o.value(QStringLiteral("card")));
        for (const QJsonValue& f : o.value(QStringLiteral("table")).toArray()) {
            logformula::TFormula formula;
            QString why;
            if (logformula::Parse(f.toString(), formula, &why) < 0)
                return fail(QCoreApplication::translate("course", "уровень %1, формула '%2': %3")
                                .arg(i + 1)
                                .arg(f.toString(), why));
            level.Table << f.toString();
        }
        c.Levels.push_back(level);
    }
    if (c.Levels.empty())
        return fail(QCoreApplication::translate("course", "в курсе нет уровней"));
    course = std::move(c);
    return true;
}

bool LevelLines(const TCourse& course, int i, QStringList& lines, QString& error)
{
    QString text;
    if (!platform::ReadTextFile(course.LevelPath(i), text, &error))
        return false;
    lines = platform::SplitLines(text);
    return true;
}

}  // namespace course
