// How the window's keys reach the editor: key-down codes for the commands, character codes for the rest.
#pragma once

#include <QString>
#include <Qt>

// The characters a key stands for: printable text, Tab (9), Enter (13), Backspace (8),
// Ctrl+Backspace (127) and Ctrl+letter control codes (1..26); nothing for Alt+key (a menu's).
// Every character is kept, one outside the basic plane as its two halves.
QString KeyChars(int key, Qt::KeyboardModifiers mods, const QString& text);

// True for keys the editor acts on, so that shortcuts of the window around it do not take them.
bool IsMemoKey(int key, Qt::KeyboardModifiers mods, const QString& text);
