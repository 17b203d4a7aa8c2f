// The truth table of a gate as the game shows it to a player: pin headings, one row per input
// combination and the row of the gate's present inputs.
#pragma once

#include "gates/loggate.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace truthtable {

struct TTruthTable {
    QString Title;       // what the gate is, in words; a custom gate's name
    QString Note;        // "нестандартный элемент" for a custom gate, else empty
    int InputCount = 0;  // columns of input pins, then OutputCount columns of output pins
    int OutputCount = 0;
    QStringList Headings;     // "вход 1" .., then "выход 1" ..
    QList<QStringList> Rows;  // input cells then output cells; pin 1 is the highest bit of the row
};

// The table of gate's kind; a custom gate has a title and note only (its logic is not known).
TTruthTable Build(const TLogGate& gate);
// The row of the inputs the gate read at its last recompute; -1 for a custom gate.
int CurrentRow(const TLogGate& gate);

}  // namespace truthtable
