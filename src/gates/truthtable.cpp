#include "gates/truthtable.h"

#include <QCoreApplication>

namespace truthtable {

namespace {

QString KindTitle(TLogElementKind kind)
{
    switch (kind) {
    case leNot: return QCoreApplication::translate("TruthTable", "НЕ");
    case leAnd: return QCoreApplication::translate("TruthTable", "И");
    case leOr: return QCoreApplication::translate("TruthTable", "ИЛИ");
    case leXor: return QCoreApplication::translate("TruthTable", "исключающее ИЛИ");
    case leImp: return QCoreApplication::translate("TruthTable", "импликация 1->2");
    case leEq: return QCoreApplication::translate("TruthTable", "эквивалентность <->");
    case leHSum: return QCoreApplication::translate("TruthTable", "полусумматор");
    case leSum: return QCoreApplication::translate("TruthTable", "сумматор");
    case leTrig: return QCoreApplication::translate("TruthTable", "RS-триггер: вход 1 — S, вход 2 — R");
    case leCustom: break;
    }
    return {};
}

QString Bit(bool v)
{
    return v ? QStringLiteral("1") : QStringLiteral("0");
}

// Output cells of kind for inputs i (pin 1 first); the trigger's held state is a word.
QStringList Outputs(TLogElementKind kind, const std::array<bool, 3>& i)
{
    switch (kind) {
    case leNot: return {Bit(!i[0])};
    case leAnd: return {Bit(i[0] && i[1])};
    case leOr: return {Bit(i[0] || i[1])};
    case leXor: return {Bit(i[0] != i[1])};
    case leImp: return {Bit(!i[0] || i[1])};
    case leEq: return {Bit(i[0] == i[1])};
    case leHSum: return {Bit(i[0] != i[1]), Bit(i[0] && i[1])};
    case leSum: {
        const int n = int(i[0]) + int(i[1]) + int(i[2]);
        return {Bit(n % 2 == 1), Bit(n / 2 == 1)};
    }
    case leTrig:
        if (!i[0] && !i[1])
            return {QCoreApplication::translate("TruthTable", "хранит"),
                    QCoreApplication::translate("TruthTable", "хранит")};
        return {Bit(i[0]), Bit(i[1])};
    case leCustom: break;
    }
    return {};
}

}  // namespace

TTruthTable Build(const TLogGate& gate)
{
    TTruthTable t;
    int inputs = 0, outputs = 0;
    if (!LogKindInfo(gate.Kind(), nullptr, &inputs, &outputs)) {
        t.Title = gate.Caption().isEmpty() ? gate.Name() : gate.Caption();
        t.Note = QCoreApplication::translate("TruthTable", "нестандартный элемент");
        return t;
    }
    t.Title = KindTitle(gate.Kind());
    t.InputCount = inputs;
    t.OutputCount = outputs;
    for (int p = 1; p <= inputs; ++p)
        t.Headings << QCoreApplication::translate("TruthTable", "вход %1").arg(p);
    for (int p = 1; p <= outputs; ++p)
        t.Headings << QCoreApplication::translate("TruthTable", "выход %1").arg(p);
    for (int row = 0; row < (1 << inputs); ++row) {
        std::array<bool, 3> in{};
        QStringList cells;
        for (int p = 0; p < inputs; ++p) {
            in[size_t(p)] = (row >> (inputs - 1 - p)) & 1;
            cells << Bit(in[size_t(p)]);
        }
        cells << Outputs(gate.Kind(), in);
        t.Rows << cells;
    }
    return t;
}

int CurrentRow(const TLogGate& gate)
{
    int inputs = 0;
    if (!LogKindInfo(gate.Kind(), nullptr, &inputs, nullptr))
        return -1;
    int row = 0;
    for (int p = 1; p <= inputs; ++p)
        row = row * 2 + (gate.InValues(p) ? 1 : 0);
    return row;
}

}  // namespace truthtable
