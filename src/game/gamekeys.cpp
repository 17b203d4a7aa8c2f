#include "game/gamekeys.h"

TGameKey GameKeyCommand(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    const bool hidden = (modifiers & all) == all;
    if (key == Qt::Key_F3 && hidden)
        return TGameKey::OpenScheme;
    if (key == Qt::Key_F10 && hidden)
        return TGameKey::Finish;
    // Shift is left out: on many layouts + is Shift with =.
    if ((modifiers & (Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier) {
        if (key == Qt::Key_Equal || key == Qt::Key_Plus)
            return TGameKey::ZoomIn;
        if (key == Qt::Key_Minus || key == Qt::Key_Underscore)
            return TGameKey::ZoomOut;
    }
    switch (key) {
    case Qt::Key_F1: return TGameKey::Rules;
    case Qt::Key_F2: return TGameKey::Designer;
    case Qt::Key_F3: return TGameKey::Settings;
    case Qt::Key_F4: return TGameKey::Hint;
    case Qt::Key_F11: return TGameKey::FullScreen;
    default: return TGameKey::None;
    }
}
