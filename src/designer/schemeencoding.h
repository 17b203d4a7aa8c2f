// The question asked before a scheme holding characters that Windows-1251 cannot hold is written
// into a Windows-1251 file: they are never turned into '?' without the author's word.
#pragma once

#include "platform/codec.h"

#include <QString>

class QWidget;

// Asks, when encoding is Windows-1251 and text holds a character it cannot, whether to write the
// file as UTF-8 instead: yes makes encoding UTF-8, no keeps Windows-1251 (those characters become
// '?'), cancel returns false and nothing is to be written. Asks nothing otherwise.
bool ChooseSchemeEncoding(QWidget* parent, const QString& text, platform::TTextEncoding& encoding);
