// The key a shortcut goes by, whatever the keyboard layout. With a layout that has no Latin
// letters (Russian alone, say) Ctrl with a letter key reports the layout's own letter, so that
// no shortcut written with a Latin letter (the editor's, a text field's Ctrl+V) would be reached.
#pragma once

#include <Qt>

class QApplication;
class QKeyEvent;

namespace platform {

// The event's key, except that Ctrl with a key reported as a non-Latin letter gives the Latin key
// at the same place of the keyboard (on X11 and Wayland, where the place is known).
int ShortcutKey(const QKeyEvent& e);

// The Latin key at an XKB key code (X11's and Wayland's) of the main block of a standard
// keyboard: 55 is Qt::Key_V. 0 for a code outside it.
int LatinKeyAtKeycode(quint32 keycode);

// From now on every widget of app gets such a key event with ShortcutKey's key in place of the
// layout's letter, its text unchanged.
void UseLatinShortcutKeys(QApplication& app);

}  // namespace platform
