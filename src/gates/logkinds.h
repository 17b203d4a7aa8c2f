// The gate kinds: one row per fixed kind holds everything the program knows of it.
#pragma once

#include "gates/formula.h"
#include "platform/translate.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <array>
#include <span>

// The fixed kinds in the order of the table's rows; leCustom, after them, has no row.
enum TLogElementKind : quint8 { leNot, leAnd, leOr, leXor, leImp, leEq, leHSum, leSum, leTrig, leCustom };

// Pins of a gate are numbered 1..LogMaxPins.
constexpr int LogMaxPins = 10;
// Pin values by pin number; element 0 is not used.
using TPinValues = std::array<bool, LogMaxPins + 1>;

// Sets the outputs a kind names from its inputs; held are the outputs as they are now (the
// trigger keeps them). Pins the kind does not name keep what they had.
using TTruthFunction = void (*)(const TPinValues& in, const TPinValues& held, TPinValues& out);

// Formula nodes by pin number; element 0 is not used.
using TPinNodes = std::array<int, LogMaxPins + 1>;
// Adds to f what output pin out computes from the inputs' formulas in, held the outputs as they
// are now (the trigger's rule holds them); gives the new root.
using TFormulaRule = int (*)(logformula::TFormula& f, const TPinNodes& in, int out, const TPinValues& held);

struct TLogKind {
    TLogElementKind Kind;
    QString Keyword;            // the kind word of the scheme language, in lower case
    const char* Member;         // the enumeration member's name, as reports print it
    platform::TTrText Caption;  // drawn in the body
    int Inputs;
    int Outputs;
    TTruthFunction Truth;
    TFormulaRule Formula;     // the same function as a formula
    platform::TTrText Title;  // what the gate is, in words, over its truth table
    bool InvertedOutput;      // output 1 is drawn with an inversion circle
    bool SumSign;             // the caption is drawn as a summation sign
};

// The rows in kind order: row k is the kind k.
std::span<const TLogKind> LogKinds();
// The row of a fixed kind; nullptr for leCustom (and anything past the rows).
const TLogKind* FindLogKind(TLogElementKind kind);
// The row whose keyword is word (already in lower case); nullptr for any other word.
const TLogKind* LogKindOfWord(QStringView word);
// The enumeration member's name of any kind, "leNot" .. "leCustom".
QString LogKindMember(TLogElementKind kind);
