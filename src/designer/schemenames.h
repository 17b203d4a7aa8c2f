// The gate and joint names of scheme text, read from the lines as written: which word of a line
// names what, where a name is defined, where it is used, and the names to offer for completion.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace schemenames {

enum class TNameKind { Gate, Joint };

// A name on a line: @ and j define one, #, $ and g use one.
struct TNameRef {
    int Line = -1;
    int Start = 0;  // the column of its first character
    int Length = 0;
    TNameKind Kind = TNameKind::Gate;
    bool Definition = false;
};

// The name line lineNo holds: the first word after @, # or $, the whole rest after j or g.
// None for other lines and for a command with no name.
std::optional<TNameRef> NameOfLine(const QString& line, int lineNo);
// The name of line lineNo when column lies on it or right after it.
std::optional<TNameRef> NameAt(const QString& line, int lineNo, int column);
// What a reference names, in lower case as the translation compares it.
QString NameText(const QString& line, const TNameRef& ref);

// The line of the first definition of name (letter case ignored), or -1.
int DefinitionOf(const QStringList& lines, const QString& name, TNameKind kind);
// Every line that defines or uses name, in line order.
std::vector<TNameRef> UsesOf(const QStringList& lines, const QString& name, TNameKind kind);
// The names of kind defined above line before that start with prefix (letter case ignored), in
// the order of their definitions, each once, as first written.
QStringList Candidates(const QStringList& lines, int before, TNameKind kind, const QString& prefix);

// Where the caret stands in a name-taking command (after "# ", "$ ", "g "): the kind it takes,
// with start the column where the typed part of the name begins. None elsewhere.
std::optional<TNameKind> CompletionPlace(const QString& line, int column, int& start);

}  // namespace schemenames
