#include "platform/inifile.h"

#include "platform/codec.h"

#include <QFileInfo>

namespace platform {

namespace {

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Hand-edited files often quote values; one matching pair is taken off.
QString Unquote(const QString& v)
{
    if (v.size() >= 2) {
        const QChar q = v.front();
        if ((q == QLatin1Char('"') || q == QLatin1Char('\'')) && v.back() == q)
            return v.mid(1, v.size() - 2);
    }
    return v;
}

}  // namespace

TIniFile::TIniFile(const QString& fileName) : FFileName(fileName)
{
    FSections.push_back(TSection{});
    QString text;
    if (!QFileInfo(fileName).isFile() || !ReadTextFile(fileName, text))
        return;
    for (const QString& raw : SplitLines(text)) {
        const QString t = raw.trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            const qsizetype close = t.indexOf(QLatin1Char(']'));
            TSection s;
            s.Name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
            s.HasHeader = true;
            s.HeaderText = raw;
            FSections.push_back(std::move(s));
            continue;
        }
        TLine line{raw, {}, {}};
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        if (eq > 0 && !t.startsWith(QLatin1Char(';'))) {
            line.Key = t.left(eq).trimmed();
            line.Value = Unquote(t.mid(eq + 1).trimmed());
        }
        FSections.back().Lines.push_back(std::move(line));
    }
}

const TIniFile::TSection* TIniFile::FindSection(const QString& name) const
{
    for (const TSection& s : FSections)
        if (s.HasHeader && SameName(s.Name, name))
            return &s;
    return nullptr;
}

TIniFile::TSection* TIniFile::FindSection(const QString& name)
{
    return const_cast<TSection*>(std::as_const(*this).FindSection(name));
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const TSection* s = FindSection(section);
    if (!s)
        return def;
    for (const TLine& l : s->Lines)
        if (!l.Key.isEmpty() && SameName(l.Key, key))
            return l.Value;
    return def;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    bool ok = false;
    const int v = ReadString(section, key, QString()).toInt(&ok, 10);
    return ok ? v : def;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

QString TIniFile::EntryText(const QString& key, const QString& value)
{
    // Quote what reading would otherwise change: outer spaces or an enclosing pair of quotes.
    const bool quote = value != value.trimmed() || Unquote(value) != value;
    return key + QLatin1Char('=') + (quote ? QLatin1Char('"') + value + QLatin1Char('"') : value);
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    TSection* s = FindSection(section);
    if (!s) {
        TSection added;
        added.Name = section;
        added.HasHeader = true;
        added.HeaderText = QLatin1Char('[') + section + QLatin1Char(']');
        // A blank line before a new section keeps the file readable.
        const TSection& last = FSections.back();
        if ((last.HasHeader || !last.Lines.empty()) &&
            (last.Lines.empty() || !last.Lines.back().Text.trimmed().isEmpty()))
            FSections.back().Lines.push_back(TLine{});
        FSections.push_back(std::move(added));
        s = &FSections.back();
    }
    for (TLine& l : s->Lines) {
        if (!l.Key.isEmpty() && SameName(l.Key, key)) {
            l.Value = value;
            l.Text = EntryText(l.Key, value);
            return;
        }
    }
    // After the section's last non-blank line, so blank lines before the next header stay there.
    auto at = s->Lines.end();
    while (at != s->Lines.begin() && std::prev(at)->Text.trimmed().isEmpty())
        --at;
    s->Lines.insert(at, TLine{EntryText(key, value), key, value});
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList TIniFile::Lines() const
{
    QStringList out;
    for (const TSection& s : FSections) {
        if (s.HasHeader)
            out.append(s.HeaderText);
        for (const TLine& l : s.Lines)
            out.append(l.Text);
    }
    return out;
}

bool TIniFile::UpdateFile(QString* error) const
{
    return WriteTextFile(FFileName, JoinLinesCrLf(Lines()), error);
}

}  // namespace platform
