// What the scheme designer asks of the game window: the few operations it calls, nothing more.
#pragma once

#include <QStringList>

class IDesignHost {
public:
    virtual ~IDesignHost() = default;
    // Sets the game up for a scheme text; a faulty text throws.
    virtual void LoadScheme(const QStringList& lines, bool showCrystal) = 0;
    // The designer has closed: the game window comes back with a new game.
    virtual void EndDesignMode() = 0;
    // The scheme line reported last while a scheme was being translated.
    virtual int CurrentSchemeLine() const = 0;
    // The gates' name labels on the scheme panel, shown while the designer is open.
    virtual void SetGateLabels(bool on) = 0;
};
