// What the build says about the program: its version and where its users write to and read
// about it (set by a packager), for the about box and the programs' --version.
#pragma once

#include "platform/language.h"

#include <QString>
#include <functional>

class QCommandLineParser;

namespace platform {

// The build's version, or "unknown" when the build has none.
QString ProgramVersion();
// The contact e-mail address and web address the build was given; empty when none.
QString ContactEmail();
QString WebSite();
// The installed README as a file link: beside the program's prefix when it is there (a moved
// installation), else where the build installs it.
QString DocumentationLink();
// "name version" and then a line for each of the addresses (the documentation without a web
// address), for --version.
QString VersionText(const QString& programName);

// The parser's help in the interface language throughout: the program named as installed, and
// Qt's headings ("Usage:", "Options:", "Arguments:") ours, so that they follow the program's
// language even where Qt's own translations are missing. usageArguments follows "[options]".
QString HelpText(const QCommandLineParser& parser, const QString& programName, const QString& usageArguments = {});

// Answers --help (-h) and --version (-v) on standard output with a parser of their own and
// returns the exit code; -1 when neither was asked for, and the program goes on. Needs no
// display: it runs before the program's application object exists. The texts are in the
// language that language() gives once the core application exists (the environment's when it is
// empty); description is a source text of the "InfoOptions" context.
int AnswerInfoOptions(int argc, char** argv, const QString& programName, const char* description,
                      const std::function<TLanguage()>& language = {});

// A count with its digits in groups of three, joined by no-break spaces: "1 234 567".
QString GroupDigits(long long value);

}  // namespace platform
