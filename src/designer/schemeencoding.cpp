#include "designer/schemeencoding.h"

#include "platform/dialogs.h"

#include <QCoreApplication>

bool ChooseSchemeEncoding(QWidget* parent, const QString& text, platform::TTextEncoding& encoding)
{
    if (encoding != platform::TTextEncoding::Cp1251)
        return true;
    const qsizetype at = platform::FirstNotInCp1251(text);
    if (at < 0)
        return true;
    // Named as the author sees it: the whole character, on its line.
    const qsizetype width = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
    const int line = int(QStringView(text).left(at).count(u'\n')) + 1;
    const QString question =
        QCoreApplication::translate("TSchemeEncoding",
                                    "В схеме есть знаки, которых нет в кодировке Windows-1251 (первый из них — "
                                    "«%1» в строке %2).\nЗаписать файл в кодировке UTF-8?\n\n«Нет» запишет его в "
                                    "Windows-1251, и эти знаки станут знаками «?».")
            .arg(text.mid(at, width))
            .arg(line);
    switch (platform::Dialogs().Message(parent, platform::TMsgKind::Confirmation, question,
                                        platform::TMsgButtons::YesNoCancel)) {
    case platform::TMsgResult::Yes: encoding = platform::TTextEncoding::Utf8; return true;
    case platform::TMsgResult::No: return true;
    default: return false;
    }
}
