// Boolean formulas over switch names: built from the gates behind a terminal, printed in the
// program's notation (¬ ∧ ∨ ⊕ → ↔) or in plain ASCII, and read back from ASCII to be evaluated.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

namespace logformula {

// Tightest first: ! binds tightest, then &, ^, |, -> (grouping to the right) and <->.
enum class TOp : quint8 { Const, Var, Rs, Not, And, Xor, Or, Imp, Eq };

enum class TNotation {
    Ascii,    // ! & ^ | -> <->, rs(S, R)
    Symbols,  // ¬ ∧ ⊕ ∨ → ↔, RS(S, R)
};

// A formula as a graph of nodes that may share their parts; a node is named by its index.
class TFormula {
public:
    int Const(bool value) { return Add({TOp::Const, value, {}, -1, -1}); }
    int Var(const QString& name) { return Add({TOp::Var, false, name, -1, -1}); }
    int Not(int a) { return Add({TOp::Not, false, {}, a, -1}); }
    int Binary(TOp op, int a, int b) { return Add({op, false, {}, a, b}); }
    // The trigger's rule: 1 after S, 0 after R alone, and held while neither is on.
    int Rs(int s, int r, bool held) { return Add({TOp::Rs, held, {}, s, r}); }

    // The text of node root, with the parentheses its grouping needs; empty when it would be
    // longer than maxLength characters (shared parts are written out wherever they are used).
    QString Text(int root, TNotation notation, int maxLength = 4000) const;
    // The value of node root, the variables taken from value; nothing when a name has none.
    std::optional<bool> Evaluate(int root, const std::function<std::optional<bool>(const QString&)>& value) const;

private:
    struct TNode {
        TOp Op;
        bool Value;  // a constant's value; a trigger's held output
        QString Name;
        int A, B;
    };
    int Add(TNode n)
    {
        FNodes.push_back(std::move(n));
        return int(FNodes.size()) - 1;
    }
    bool Write(int node, TNotation notation, int maxLength, QString& out) const;

    std::vector<TNode> FNodes;
};

// Reads an ASCII formula into f: its root, or -1 with the reason in error. Names are letters,
// digits and underscores (not starting with a digit); 0 and 1 are constants.
int Parse(const QString& text, TFormula& f, QString* error = nullptr);

}  // namespace logformula
