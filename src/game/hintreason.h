// Why a hint's click is the one to make, in the terms of the formulas: which mechanism it changes,
// what that mechanism's formula becomes, and what the crystal then does.
#pragma once

#include <QString>
#include <QStringList>

namespace gamehint {

// The reason for clicking switch name after clicks (made since scheme was loaded), for example
// "s3: t2 = s2 ∧ s3 станет 1 — платформа 2 выдвинется, и кристалл остановится на ней".
// Empty when the scheme does not load or no switch has that name.
QString Reason(const QStringList& scheme, const QStringList& clicks, const QString& name);

}  // namespace gamehint
