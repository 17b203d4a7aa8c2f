#include "editor/keys.h"

QString KeyChars(int key, Qt::KeyboardModifiers mods, const QString& text)
{
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    switch (key) {
    case Qt::Key_Backspace: return QString(QChar(ctrl ? 127 : 8));
    case Qt::Key_Return:
    case Qt::Key_Enter: return ctrl ? QString(QChar(10)) : QString(QChar(13));
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QString(QChar(9));
    default: break;
    }
    if (ctrl && !alt && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(key - Qt::Key_A + 1));
    // Alt with a letter is a menu accelerator, not typing; Ctrl+Alt is AltGr and types.
    if (alt && !ctrl)
        return QString();
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 32 || c.unicode() == 127)
            continue;
        // A character outside the basic plane comes whole; a half of one alone is no character.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(c);
            out.append(text.at(++i));
            continue;
        }
        if (c.isSurrogate())
            continue;
        out.append(c);
    }
    return out;
}

bool IsMemoKey(int key, Qt::KeyboardModifiers mods, const QString& text)
{
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    if (alt && !ctrl)
        return false;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab: return true;
    default: break;
    }
    if (ctrl && !alt) {
        switch (key) {
        case Qt::Key_C:
        case Qt::Key_V:
        case Qt::Key_X:
        case Qt::Key_Y:
        case Qt::Key_Z: return true;
        default: return false;
        }
    }
    return !text.isEmpty() && text.at(0).unicode() >= 32 && text.at(0).unicode() != 127;
}
