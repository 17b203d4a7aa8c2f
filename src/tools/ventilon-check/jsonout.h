// Writes a JSON value as QJsonDocument::Indented lays it out, piece by piece: the report of a
// scheme of many gates runs to a hundred megabytes and more, which need never be held whole.
#pragma once

#include <QJsonValue>

#include <cstdio>

namespace checktool {

// Writes value and a final line end to `to`; false when the stream refused a byte.
bool WriteIndentedJson(std::FILE* to, const QJsonValue& value);

// Writes value compactly on one line, and the line end; false when the stream refused a byte.
bool WriteJsonLine(std::FILE* to, const QJsonValue& value);

}  // namespace checktool
