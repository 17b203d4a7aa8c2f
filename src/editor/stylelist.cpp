#include "editor/stylelist.h"

#include "platform/errors.h"

TFontStyles FontStylesOf(const QFont& f)
{
    TFontStyles s = 0;
    if (f.bold())
        s |= fsBold;
    if (f.italic())
        s |= fsItalic;
    if (f.underline())
        s |= fsUnderline;
    if (f.strikeOut())
        s |= fsStrikeOut;
    return s;
}

QFont FontWithStyles(QFont f, TFontStyles s)
{
    f.setBold(s & fsBold);
    f.setItalic(s & fsItalic);
    f.setUnderline(s & fsUnderline);
    f.setStrikeOut(s & fsStrikeOut);
    return f;
}

int TStyleList::Add(const QColor& text, const QColor& bk, TFontStyles style)
{
    FItems.push_back(std::make_unique<TCharStyle>(text, bk, style));
    return Count() - 1;
}

void TStyleList::IndexError(int i)
{
    throw ERangeError(QStringLiteral("Incorrect list item index ") + QString::number(i));
}

TCharStyle& TStyleList::Items(int i)
{
    if (!Valid(i))
        IndexError(i);
    return *FItems[size_t(i)];
}

const TCharStyle& TStyleList::Items(int i) const
{
    if (!Valid(i))
        IndexError(i);
    return *FItems[size_t(i)];
}

void TStyleList::Delete(int i)
{
    if (!Valid(i))
        IndexError(i);
    FItems.erase(FItems.begin() + i);
}
