// The formula of a terminal in the names of the switches: what the gates behind it compute.
#pragma once

#include "gates/formula.h"

class TLogSchemeModel;

namespace schemeformula {

// The root in f of terminal k's formula, or -1 when it has none to show: a custom gate, a loop
// through a trigger, or a chain of gates deeper than a reader could follow. A named source is
// its name, an unnamed one its value; a trigger is its rule with the output it holds now.
int TerminalFormula(const TLogSchemeModel& scheme, int terminal, logformula::TFormula& f);

}  // namespace schemeformula
