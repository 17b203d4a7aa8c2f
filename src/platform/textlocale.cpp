#include "platform/textlocale.h"

#include <QByteArray>
#include <QtGlobal>
#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace platform {

namespace {

bool CharactersAreUtf8()
{
    const char* set = nl_langinfo(CODESET);
    return set && (std::strcmp(set, "UTF-8") == 0 || std::strcmp(set, "utf8") == 0);
}

}  // namespace

bool UseUtf8Locale()
{
    std::setlocale(LC_ALL, "");
    if (CharactersAreUtf8())
        return true;
    // "ru_RU.KOI8-R@x" gives "ru_RU"; "C" and "POSIX" have no UTF-8 form but C.UTF-8.
    QByteArray base = std::setlocale(LC_CTYPE, nullptr);
    base.truncate(base.indexOf('@') < 0 ? base.size() : base.indexOf('@'));
    base.truncate(base.indexOf('.') < 0 ? base.size() : base.indexOf('.'));
    QByteArray chosen;
    for (const QByteArray& name : {base + ".UTF-8", QByteArray("C.UTF-8"), QByteArray("C.utf8")}) {
        if (base.isEmpty() || base == "C" || base == "POSIX")
            if (!name.startsWith("C."))
                continue;
        if (std::setlocale(LC_CTYPE, name.constData()) && CharactersAreUtf8()) {
            chosen = name;
            break;
        }
    }
    if (chosen.isEmpty())
        return false;
    // LC_ALL would override LC_CTYPE; when it is set, the UTF-8 locale takes its place whole.
    if (!qEnvironmentVariableIsEmpty("LC_ALL")) {
        qputenv("LC_ALL", chosen);
        std::setlocale(LC_ALL, chosen.constData());
    } else {
        qputenv("LC_CTYPE", chosen);
    }
    return true;
}

}  // namespace platform
