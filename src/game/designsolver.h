// The game's solver as the scheme designer runs it.
#pragma once

#include "designer/solverun.h"

// The search of the designer's status strip: the game's own solver with its usual budget.
TSolveRunner::TSolve DesignerSolver();
