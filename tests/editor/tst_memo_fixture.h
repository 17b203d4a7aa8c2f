// Shared set-up of the editor tests: a model with a known cell size and view.
#pragma once

#include "editor/custommemo.h"

#include <QStringList>
#include <memory>

// A 400 x 300 editor with 8 x 16 cells and both scroll bars: the text rectangle is (4, 2)-(382, 282),
// 47 columns by 17 rows.
inline std::unique_ptr<TgwCustomMemo> MakeMemo(const QStringList& lines = {})
{
    auto m = std::make_unique<TgwCustomMemo>();
    m->SetCellSize(8, 16);
    m->SetClientSize(400, 300);
    if (!lines.isEmpty())
        m->SetLines(lines);
    return m;
}

inline QStringList TextOf(const TgwCustomMemo& m)
{
    return m.Lines().ToStringList();
}

// Lines without trailing blanks: the caret's fill and trim rules change only those.
inline QStringList Trimmed(const TgwCustomMemo& m)
{
    QStringList out;
    for (QString s : TextOf(m)) {
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        out.append(s);
    }
    return out;
}

// Runs a small key script on the model: printable characters are typed, and
// \n Enter, \b Backspace, \x7f Delete, \x19 Ctrl+Y, < Left, > Right, ^ Up, v Down, H Home, E End.
inline void Keys(TgwCustomMemo& m, const QString& script)
{
    for (QChar c : script) {
        switch (c.unicode()) {
        case '\n': m.KeyPress(13); break;
        case '\b': m.KeyPress(8); break;
        case 0x7f: m.KeyDown(Qt::Key_Delete, Qt::NoModifier); break;
        case 0x19: m.KeyPress(25); break;
        case '<': m.KeyDown(Qt::Key_Left, Qt::NoModifier); break;
        case '>': m.KeyDown(Qt::Key_Right, Qt::NoModifier); break;
        case '^': m.KeyDown(Qt::Key_Up, Qt::NoModifier); break;
        case 'v': m.KeyDown(Qt::Key_Down, Qt::NoModifier); break;
        case 'H': m.KeyDown(Qt::Key_Home, Qt::NoModifier); break;
        case 'E': m.KeyDown(Qt::Key_End, Qt::NoModifier); break;
        default: m.KeyPress(c.unicode()); break;
        }
    }
}
