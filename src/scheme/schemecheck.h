// Loading a scheme the way the game does and describing the result, for the checking tool and tests.
#pragma once

#include "scheme/schememodel.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace schemecheck {

// How a load ended: Ok, or the message and the scheme line last reported before the error.
struct TLoadResult {
    bool Ok = true;
    int Line = -1;  // 0-based
    QString Message;
};

// The game's scheme panel settings that shape a translation: no bevels, border 0, gates 40 x 50.
void ApplyGameSettings(TLogSchemeModel& model);

// Loads lines as the game does: an empty scheme first, then the text. Scheme errors are caught.
TLoadResult LoadLikeGame(TLogSchemeModel& model, const QStringList& lines);

// Toggles the source named name (letter case ignored) as a click on its switch does.
// False when there is no such source; errors of the propagation end in result.
bool Click(TLogSchemeModel& model, const QString& name, TLoadResult& result);

// The member name of a gate kind, "leNot" .. "leCustom".
QString KindName(TLogElementKind kind);

// One JSON object: error (line counted from 1), counts, map with tags, sources, terminals (each
// with its formula in ASCII, or null), joints and gates.
QJsonObject Report(const TLogSchemeModel& model, const TLoadResult& result);

// Something in a scheme that loads but will not play as its author likely meant.
struct TWarning {
    int Line = -1;  // 0-based scheme line
    QString Text;
};

// The warnings for a translated scheme, in line order: a gate of unknown kind (it has no logic
// in the game), a gate input no route reaches or output that leads nowhere (on the gate's
// line), a named terminal beyond the 20 the game has mechanisms for, two switches at the same
// height, two switch names the game cannot tell apart (letter case, blanks around), the faults
// of the scheme's picture (schemelayout::Faults), and a scheme with nothing in it at all.
QList<TWarning> Warnings(const TLogSchemeModel& model);

// Switches (named sources) and mechanisms (named terminals) as the game counts them.
int SwitchCount(const TLogSchemeModel& model);
int MechanismCount(const TLogSchemeModel& model);

// The scheme in the game's terms: "6 переключателей, 4 механизма, 6 элементов".
QString Summary(const TLogSchemeModel& model);

}  // namespace schemecheck
