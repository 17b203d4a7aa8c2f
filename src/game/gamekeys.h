// Which command of the game window a key stands for; the window sees every key before its
// controls do, and these keys act even while their menu items are disabled.
#pragma once

#include <Qt>

enum class TGameKey {
    None,
    OpenScheme,  // Shift+Ctrl+Alt+F3: play a scheme file
    Finish,      // Shift+Ctrl+Alt+F10: end the game at once with the current score
    Rules,       // F1
    Designer,    // F2
    Settings,    // F3 with any other modifiers
    Hint,        // F4
    ZoomIn,      // Ctrl+= (or Ctrl++, Ctrl with the keypad's +): the window one step larger
    ZoomOut,     // Ctrl+- (or the keypad's -): one step smaller
    FullScreen,  // F11: full screen and back
};

TGameKey GameKeyCommand(int key, Qt::KeyboardModifiers modifiers);
