// The character encoding the program runs in: UTF-8 whatever locale the system leaves it.
#pragma once

namespace platform {

// Call first in main, before the application object. Qt takes file names and terminal text as
// UTF-8, but X11's window titles follow the C library's character type: under the C or POSIX
// locale that a fresh system, `su -` or a container leave, Cyrillic titles became mojibake. When
// the environment's character type is not UTF-8 this sets it, in the environment (which the
// application reads again) and in the C library, to the same locale in UTF-8, else C.UTF-8;
// messages, numbers and dates stay as they were (unless LC_ALL, which overrides all, was set).
// False when no UTF-8 locale exists.
bool UseUtf8Locale();

}  // namespace platform
