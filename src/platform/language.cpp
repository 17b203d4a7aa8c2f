#include "platform/language.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace platform {

namespace {

TLanguage gLanguage = TLanguage::Russian;

// The translators in force; the application does not own them.
std::unique_ptr<QTranslator>& ProgramTranslator()
{
    static std::unique_ptr<QTranslator> t;
    return t;
}

std::unique_ptr<QTranslator>& QtTranslator()
{
    static std::unique_ptr<QTranslator> t;
    return t;
}

void Drop(std::unique_ptr<QTranslator>& t)
{
    if (t) {
        QCoreApplication::removeTranslator(t.get());
        t.reset();
    }
}

bool BeginsWithEn(const char* variable)
{
    return qEnvironmentVariable(variable).startsWith(QLatin1String("en"), Qt::CaseInsensitive);
}

}  // namespace

QString LanguageCode(TLanguage language)
{
    return language == TLanguage::English ? QStringLiteral("en") : QStringLiteral("ru");
}

TLanguage LanguageFromCode(const QString& code, TLanguage def)
{
    const QString c = code.trimmed().toLower();
    if (c == QLatin1String("en") || c.startsWith(QLatin1String("en_")))
        return TLanguage::English;
    if (c == QLatin1String("ru") || c.startsWith(QLatin1String("ru_")))
        return TLanguage::Russian;
    return def;
}

TLanguage LanguageFromEnvironment()
{
    return BeginsWithEn("LANGUAGE") || BeginsWithEn("LC_MESSAGES") ? TLanguage::English : TLanguage::Russian;
}

bool SetUpLanguage(TLanguage language)
{
    Drop(ProgramTranslator());
    Drop(QtTranslator());
    gLanguage = language;
    if (language == TLanguage::Russian) {
        // Qt's own dialogs (file dialogs, standard buttons) speak Russian like the rest.
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt.get());
            QtTranslator() = std::move(qt);
        }
        return true;
    }
    // Qt's own texts are English already.
    auto own = std::make_unique<QTranslator>();
    if (!own->load(QStringLiteral(":/i18n/ventilon_en.qm"))) {
        gLanguage = TLanguage::Russian;
        return false;
    }
    QCoreApplication::installTranslator(own.get());
    ProgramTranslator() = std::move(own);
    return true;
}

TLanguage CurrentLanguage()
{
    return gLanguage;
}

QString LocalizedResource(const QString& folder, const QString& name)
{
    if (gLanguage == TLanguage::English) {
        const QString english = QStringLiteral(":%1/en/%2").arg(folder, name);
        if (QFile::exists(english))
            return english;
    }
    return QStringLiteral(":%1/%2").arg(folder, name);
}

}  // namespace platform
