// ventilon-check --generate: levels made to order, written as scheme files for a class.
#pragma once

#include "game/levelgen.h"

#include <QString>

class QCommandLineParser;

namespace checktool {

struct TGenerateOptions {
    bool On = false;
    levelgen::TGenOptions Level;  // its Seed is the first of Count seeds in a row
    int Count = 1;
    // Where each level goes: {seed} stands for its seed; a folder takes DefaultName inside it.
    QString Output = QString::fromLatin1(DefaultName);
    static constexpr const char* DefaultName = "level-{seed}.ls";
};

// --generate and the choices that go with it.
void AddGenerateOptions(QCommandLineParser& parser);

// Reads them back; false with a message on a usage error. Options of the checking run given
// with --generate are refused by the caller, which knows them.
bool ParseGenerate(const QCommandLineParser& parser, TGenerateOptions& options, QString& error);

// The names of the options that only go with --generate.
QStringList GenerateOnlyOptions();

// The file for one seed.
QString OutputPath(const TGenerateOptions& options, quint32 seed);

// Makes and writes the levels, one line on standard output per file; returns the exit code:
// 0 every level written, 1 a level could not be made, 2 a file exists already or cannot be written.
int Generate(const TGenerateOptions& options);

}  // namespace checktool
