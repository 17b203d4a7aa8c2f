#include "gates/logkinds.h"

namespace {

// Captions are in the gate's context, titles in the truth table's: their translations live there.
constexpr const char* kGate = "TLogGate";
constexpr const char* kTable = "TruthTable";

using logformula::TFormula;
using logformula::TOp;

// The rule of a kind that is one operator on inputs 1 and 2.
template <TOp Op>
int BinaryRule(TFormula& f, const TPinNodes& in, int, const TPinValues&)
{
    return f.Binary(Op, in[1], in[2]);
}

const std::array<TLogKind, leCustom>& Rows()
{
    // clang-format off
    static const std::array<TLogKind, leCustom> rows{{
        {leNot, QStringLiteral("not"), "leNot", {kGate, QT_TRANSLATE_NOOP("TLogGate", "НЕ")}, 1, 1,
         [](const TPinValues& i, const TPinValues&, TPinValues& o) { o[1] = !i[1]; },
         [](TFormula& f, const TPinNodes& in, int, const TPinValues&) { return f.Not(in[1]); },
         {kTable, QT_TRANSLATE_NOOP("TruthTable", "НЕ")}, true, false},
        {leAnd, QStringLiteral("and"), "leAnd", {kGate, QT_TRANSLATE_NOOP("TLogGate", "И")}, 2, 1,
         [](const TPinValues& i, const TPinValues&, TPinValues& o) { o[1] = i[1] && i[2]; },
         BinaryRule<TOp::And>,
         {kTable, QT_TRANSLATE_NOOP("TruthTable", "И")}, false, false},
        {leOr, QStringLiteral("or"), "leOr", {kGate, QT_TRANSLATE_NOOP("TLogGate", "ИЛИ")}, 2, 1,
         [](const TPinValues& i, const TPinValues&, TPinValues& o) { o[1] = i[1] || i[2]; },
         BinaryRule<TOp::Or>,
         {kTable, QT_TRANSLATE_NOOP("TruthTable", "ИЛИ")}, false, false},
        {leXor, QStringLiteral("xor"), "leXor", {kGate, "XOR"}, 2, 1,
         [](const TPinValues& i, const TPinValues&, TPinValues& o) { o[1] = i[1] != i[2]; },
         BinaryRule<TOp::Xor>,
         {kTable, QT_TRANSLATE_NOOP("TruthTable", "исключающее ИЛИ")}, false, false},
        {leImp, QStringLiteral("imp"), "leImp", {kGate, "1->2"}, 2, 1,
         [](const TPinValues& i, const TPinValues&, TPinValues& o) { o[1] = !i[1] || i[2]; },
         BinaryRule<TOp::Imp>,
         {kTable, QT_TRANSLATE_NOOP("TruthTable", "импликация 1->2")}, false, false},
        {leEq, QStringLiteral("eq"), "leEq", {kGate, "<->"}, 2, 1,
         [](const TPinValues& i, const TPinValues&, TPinValues& o) { o[1] = i[1] == i[2]; },
         BinaryRule<TOp::Eq>,
         {kTable, QT_TRANSLATE_NOOP("TruthTable", "эквивалентность <->")}, false, false},
        // Output 1 is the sum, output 2 the carry.
        {leHSum, QStringLiteral("hsum"), "leHSum", {kGate, "S"}, 2, 2,
         [](const TPinValues& i, const TPinValues&, TPinValues& o) {
             o[1] = i[1] != i[2];
             o[2] = i[1] && i[2];
         },
         [](TFormula& f, const TPinNodes& in, int out, const TPinValues&) {
             return f.Binary(out == 1 ? TOp::Xor : TOp::And, in[1], in[2]);
         },
         {kTable, QT_TRANSLATE_NOOP("TruthTable", "полусумматор")}, false, true},
        {leSum, QStringLiteral("sum"), "leSum", {kGate, "S"}, 3, 2,
         [](const TPinValues& i, const TPinValues&, TPinValues& o) {
             const int n = int(i[1]) + int(i[2]) + int(i[3]);
             o[1] = n % 2 == 1;
             o[2] = n / 2 == 1;
         },
         [](TFormula& f, const TPinNodes& in, int out, const TPinValues&) {
             if (out == 1)
                 return f.Binary(TOp::Xor, f.Binary(TOp::Xor, in[1], in[2]), in[3]);
             return f.Binary(TOp::Or, f.Binary(TOp::And, in[1], in[2]),
                             f.Binary(TOp::And, in[3], f.Binary(TOp::Xor, in[1], in[2])));
         },
         {kTable, QT_TRANSLATE_NOOP("TruthTable", "сумматор")}, false, true},
        // Input 1 sets, input 2 resets; with neither the outputs hold; with both, both are 1.
        {leTrig, QStringLiteral("trig"), "leTrig", {kGate, "R-S"}, 2, 2,
         [](const TPinValues& i, const TPinValues& held, TPinValues& o) {
             const bool hold = !i[1] && !i[2];
             o[1] = hold ? held[1] : i[1];
             o[2] = hold ? held[2] : i[2];
         },
         [](TFormula& f, const TPinNodes& in, int out, const TPinValues& held) {
             return out == 1 ? f.Rs(in[1], in[2], held[1]) : f.Rs(in[2], in[1], held[2]);
         },
         {kTable, QT_TRANSLATE_NOOP("TruthTable", "RS-триггер: вход 1 — S, вход 2 — R")}, false, false},
    }};
    // clang-format on
    return rows;
}

}  // namespace

std::span<const TLogKind> LogKinds()
{
    return Rows();
}

const TLogKind* FindLogKind(TLogElementKind kind)
{
    const auto& rows = Rows();
    if (size_t(kind) >= rows.size())
        return nullptr;
    Q_ASSERT(rows[kind].Kind == kind);
    return &rows[kind];
}

const TLogKind* LogKindOfWord(QStringView word)
{
    for (const TLogKind& k : Rows())
        if (word == k.Keyword)
            return &k;
    return nullptr;
}

QString LogKindMember(TLogElementKind kind)
{
    const TLogKind* k = FindLogKind(kind);
    return QString::fromLatin1(k ? k->Member : "leCustom");
}
