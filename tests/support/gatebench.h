// One gate wired to a small pipe network: sources 0..2 feed its inputs, sources 3 and 4 take its
// outputs; what the gate and truth-table tests drive a gate through.
#pragma once

#include "gates/loggate.h"
#include "pipes/pipenetwork.h"

#include <QString>
#include <QStringList>

namespace testsupport {

inline const QStringList kGateBench{"s 0 0 a", "t", "s 0 10 b", "t", "s 0 20 c", "t", "s 100 0 q", "s 100 10 p"};

struct TBench {
    TPipeNetwork net;
    TLogGate gate;
    explicit TBench(TLogElementKind kind)
    {
        net.SetMapList(kGateBench);
        gate.SetKind(kind);
        gate.SetUpdating(true);
        gate.SetInPipes(&net);
        gate.SetOutPipes(&net);
        gate.SetInIndices(QString("012").left(gate.InputCount()));
        gate.SetOutIndices(QString("34").left(gate.OutputCount()));
        gate.SetUpdating(false);
        gate.Recalculate();
    }
    // The inputs, '1' on and '0' off, from the first.
    void Set(const QString& bits)
    {
        for (int i = 0; i < bits.size(); ++i)
            net.SetInputs(i, bits[i] == u'1');
    }
    // The outputs the same way.
    QString Out() const
    {
        QString r;
        for (int p = 1; p <= gate.OutputCount(); ++p)
            r += net.Inputs(2 + p) ? u'1' : u'0';
        return r;
    }
};

}  // namespace testsupport
