#include "designer/schemenames.h"

#include <QSet>

namespace schemenames {

namespace {

bool Blank(QChar c)
{
    return c.unicode() <= u' ';
}

// The first column that is not a blank or control character from column from on.
int SkipBlanks(const QString& line, int from)
{
    while (from < line.size() && Blank(line[from]))
        ++from;
    return from;
}

}  // namespace

std::optional<TNameRef> NameOfLine(const QString& line, int lineNo)
{
    const int c = SkipBlanks(line, 0);
    if (c >= line.size())
        return std::nullopt;
    TNameRef ref;
    ref.Line = lineNo;
    const char16_t cmd = line[c].unicode();
    bool wholeRest = false;
    switch (cmd) {
    case u'@': ref.Definition = true; break;
    case u'#':
    case u'$': break;
    case u'j':
        ref.Kind = TNameKind::Joint;
        ref.Definition = true;
        wholeRest = true;
        break;
    case u'g':
        ref.Kind = TNameKind::Joint;
        wholeRest = true;
        break;
    default: return std::nullopt;
    }
    const int start = SkipBlanks(line, c + 1);
    int end = start;
    if (wholeRest) {
        end = int(line.size());
        while (end > start && Blank(line[end - 1]))
            --end;
    } else {
        while (end < line.size() && line[end] != u' ')
            ++end;
    }
    if (end <= start)
        return std::nullopt;
    ref.Start = start;
    ref.Length = end - start;
    return ref;
}

std::optional<TNameRef> NameAt(const QString& line, int lineNo, int column)
{
    const std::optional<TNameRef> ref = NameOfLine(line, lineNo);
    if (ref && column >= ref->Start && column <= ref->Start + ref->Length)
        return ref;
    return std::nullopt;
}

QString NameText(const QString& line, const TNameRef& ref)
{
    return line.mid(ref.Start, ref.Length).toLower();
}

int DefinitionOf(const QStringList& lines, const QString& name, TNameKind kind)
{
    const QString key = name.toLower();
    for (int i = 0; i < lines.size(); ++i) {
        const std::optional<TNameRef> ref = NameOfLine(lines[i], i);
        if (ref && ref->Definition && ref->Kind == kind && NameText(lines[i], *ref) == key)
            return i;
    }
    return -1;
}

std::vector<TNameRef> UsesOf(const QStringList& lines, const QString& name, TNameKind kind)
{
    const QString key = name.toLower();
    std::vector<TNameRef> out;
    for (int i = 0; i < lines.size(); ++i) {
        const std::optional<TNameRef> ref = NameOfLine(lines[i], i);
        if (ref && ref->Kind == kind && NameText(lines[i], *ref) == key)
            out.push_back(*ref);
    }
    return out;
}

QStringList Candidates(const QStringList& lines, int before, TNameKind kind, const QString& prefix)
{
    QStringList out;
    QSet<QString> seen;
    const int end = std::min<int>(before, int(lines.size()));
    for (int i = 0; i < end; ++i) {
        const std::optional<TNameRef> ref = NameOfLine(lines[i], i);
        if (!ref || !ref->Definition || ref->Kind != kind)
            continue;
        const QString written = lines[i].mid(ref->Start, ref->Length);
        const QString key = written.toLower();
        if (seen.contains(key) || !written.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        seen.insert(key);
        out << written;
    }
    return out;
}

std::optional<TNameKind> CompletionPlace(const QString& line, int column, int& start)
{
    const int c = SkipBlanks(line, 0);
    if (c >= line.size() || column <= c)
        return std::nullopt;
    const char16_t cmd = line[c].unicode();
    if (cmd != u'#' && cmd != u'$' && cmd != u'g')
        return std::nullopt;
    const int nameStart = SkipBlanks(line, c + 1);
    const int at = std::min<int>(column, int(line.size()));
    // A gate's name is the first word: past its end come the pin numbers.
    if (cmd != u'g')
        for (int k = nameStart; k < at; ++k)
            if (line[k] == u' ')
                return std::nullopt;
    if (column < nameStart && nameStart < line.size())
        return std::nullopt;
    start = std::min(nameStart, column);
    return cmd == u'g' ? TNameKind::Joint : TNameKind::Gate;
}

}  // namespace schemenames
