#include "gates/truthtable.h"

#include <QCoreApplication>

namespace truthtable {

namespace {

QString Bit(bool v)
{
    return v ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

TTruthTable Build(const TLogGate& gate)
{
    TTruthTable t;
    const TLogKind* kind = gate.KindRow();
    if (!kind) {
        t.Title = gate.Caption().isEmpty() ? gate.Name() : gate.Caption();
        t.Note = QCoreApplication::translate("TruthTable", "нестандартный элемент");
        return t;
    }
    t.Title = kind->Title.Text();
    t.InputCount = kind->Inputs;
    t.OutputCount = kind->Outputs;
    for (int p = 1; p <= t.InputCount; ++p)
        t.Headings << QCoreApplication::translate("TruthTable", "вход %1").arg(p);
    for (int p = 1; p <= t.OutputCount; ++p)
        t.Headings << QCoreApplication::translate("TruthTable", "выход %1").arg(p);
    TPinValues low{}, high{};
    high.fill(true);
    for (int row = 0; row < (1 << t.InputCount); ++row) {
        TPinValues in{};
        QStringList cells;
        for (int p = 1; p <= t.InputCount; ++p) {
            in[size_t(p)] = (row >> (t.InputCount - p)) & 1;
            cells << Bit(in[size_t(p)]);
        }
        // The gate is asked twice, holding all 0 and all 1: an output that follows what it held
        // is one the row keeps.
        TPinValues fromLow{}, fromHigh{};
        gate.Evaluate(in, low, fromLow);
        gate.Evaluate(in, high, fromHigh);
        for (int p = 1; p <= t.OutputCount; ++p)
            cells << (!fromLow[size_t(p)] && fromHigh[size_t(p)] ? QCoreApplication::translate("TruthTable", "хранит")
                                                                 : Bit(fromLow[size_t(p)]));
        t.Rows << cells;
    }
    return t;
}

int CurrentRow(const TLogGate& gate)
{
    const TLogKind* kind = gate.KindRow();
    if (!kind)
        return -1;
    int row = 0;
    for (int p = 1; p <= kind->Inputs; ++p)
        row = row * 2 + (gate.InValues(p) ? 1 : 0);
    return row;
}

}  // namespace truthtable
