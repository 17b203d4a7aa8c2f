// The checking tool's steps: command line, reading the scheme, loading, clicks and the reports.
#pragma once

#include "generate.h"

#include "scheme/logscheme.h"
#include "scheme/schemecheck.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace checktool {

enum TExitCode { ExitOk = 0, ExitSchemeError = 1, ExitUsage = 2, ExitUnsolvable = 3 };

// The version of the --json-lines objects' layout, their key "format"; it grows when a key
// changes its meaning or goes, not when one is added.
constexpr int JsonLinesFormat = 1;

struct TOptions {
    QStringList Files;  // "-" reads standard input
    bool Json = false;
    bool JsonLines = false;       // one compact object per file and line, every file present
    bool FailUnsolvable = false;  // with Solve: exit 3 when no solution is known
    bool Werror = false;          // warnings are errors: tagged so and exit 1
    QStringList Clicks;           // source names, applied in order
    QString Png;                  // where to write the picture of the panel; empty for none
    bool Solve = false;           // also find the shortest solving click sequence
    int MaxStates = 1000000;
    bool Full = false;          // the picture is the whole play field, not only the scheme panel
    QString Help;               // --help or --version: the text to print, nothing else to do
    TGenerateOptions Generate;  // --generate: make levels instead of checking files
};

// False with a message on a usage error.
bool ParseArgs(const QStringList& args, TOptions& options, QString& error);

// Reads the scheme file (Windows-1251) or standard input; false with a message when unreadable.
bool ReadScheme(const QString& file, QStringList& lines, QString& error);

// "FILE: summary" or "FILE:N: ошибка: MESSAGE" with N counted from 1.
QString TextReport(const QString& file, const TLogSchemeModel& model, const schemecheck::TLoadResult& result);

// The height of the game's play field, and so of its scheme panel.
constexpr int GamePanelHeight = 383;

// The scheme panel as the game sets it up: 341 x 383, its colours, background tile and gate picture.
std::unique_ptr<TgwLogScheme> MakeGamePanel();

// Makes the panel show the source values of state (the same scheme, played elsewhere).
void ShowState(TgwLogScheme& panel, const TLogSchemeModel& state);

// Renders the panel with its gates into a PNG file; false with a message when it cannot be written.
bool WritePng(TgwLogScheme& panel, const QString& path, QString& error);

// The whole play field of the game window (switch column, scheme, mechanisms and crystal) after
// the clicks, played in a real game window that is never shown, into a PNG file.
bool WriteFieldPng(const QStringList& lines, const QStringList& clicks, const QString& path, QString& error);

// The whole run; returns the process exit code.
int Run(const QStringList& args);

}  // namespace checktool
