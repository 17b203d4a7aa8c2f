#include "gates/formula.h"

#include <QCoreApplication>
#include <QStringView>

namespace logformula {

namespace {

// Binding strength: a part needs parentheses inside an operator that binds tighter.
int Strength(TOp op)
{
    switch (op) {
    case TOp::Const:
    case TOp::Var:
    case TOp::Rs:
    case TOp::Not: return 6;
    case TOp::And: return 5;
    case TOp::Xor: return 4;
    case TOp::Or: return 3;
    case TOp::Imp: return 2;
    case TOp::Eq: return 1;
    }
    return 0;
}

QString Symbol(TOp op, TNotation notation)
{
    const bool ascii = notation == TNotation::Ascii;
    switch (op) {
    case TOp::Not: return ascii ? QStringLiteral("!") : QStringLiteral("¬");
    case TOp::And: return ascii ? QStringLiteral(" & ") : QStringLiteral(" ∧ ");
    case TOp::Xor: return ascii ? QStringLiteral(" ^ ") : QStringLiteral(" ⊕ ");
    case TOp::Or: return ascii ? QStringLiteral(" | ") : QStringLiteral(" ∨ ");
    case TOp::Imp: return ascii ? QStringLiteral(" -> ") : QStringLiteral(" → ");
    case TOp::Eq: return ascii ? QStringLiteral(" <-> ") : QStringLiteral(" ↔ ");
    case TOp::Rs: return ascii ? QStringLiteral("rs") : QStringLiteral("RS");
    case TOp::Const:
    case TOp::Var: break;
    }
    return {};
}

}  // namespace

bool TFormula::Write(int node, TNotation notation, int maxLength, QString& out) const
{
    if (out.size() > maxLength)
        return false;
    const TNode& n = FNodes.at(size_t(node));
    switch (n.Op) {
    case TOp::Const: out += n.Value ? u'1' : u'0'; return true;
    case TOp::Var: out += n.Name; return true;
    case TOp::Rs:
        out += Symbol(n.Op, notation) + u'(';
        if (!Write(n.A, notation, maxLength, out))
            return false;
        out += QStringLiteral(", ");
        if (!Write(n.B, notation, maxLength, out))
            return false;
        out += u')';
        return true;
    case TOp::Not: {
        out += Symbol(n.Op, notation);
        const bool group = Strength(FNodes[size_t(n.A)].Op) < Strength(TOp::Not);
        if (group)
            out += u'(';
        if (!Write(n.A, notation, maxLength, out))
            return false;
        if (group)
            out += u')';
        return true;
    }
    default: break;
    }
    // Implication groups to the right, the others to the left: the other side of a part of the
    // same strength is put in parentheses; <-> always parenthesises a <-> inside it.
    const int s = Strength(n.Op);
    const int left = Strength(FNodes[size_t(n.A)].Op), right = Strength(FNodes[size_t(n.B)].Op);
    const bool groupLeft = n.Op == TOp::Imp || n.Op == TOp::Eq ? left <= s : left < s;
    const bool groupRight = n.Op == TOp::Imp ? right < s : right <= s;
    const auto part = [&](int child, bool group) {
        if (group)
            out += u'(';
        if (!Write(child, notation, maxLength, out))
            return false;
        if (group)
            out += u')';
        return true;
    };
    if (!part(n.A, groupLeft))
        return false;
    out += Symbol(n.Op, notation);
    return part(n.B, groupRight);
}

QString TFormula::Text(int root, TNotation notation, int maxLength) const
{
    QString out;
    if (root < 0 || !Write(root, notation, maxLength, out) || out.size() > maxLength)
        return {};
    return out;
}

std::optional<bool> TFormula::Evaluate(int root, const std::function<std::optional<bool>(const QString&)>& value) const
{
    const TNode& n = FNodes.at(size_t(root));
    if (n.Op == TOp::Const)
        return n.Value;
    if (n.Op == TOp::Var)
        return value(n.Name);
    const std::optional<bool> a = Evaluate(n.A, value);
    if (!a)
        return std::nullopt;
    if (n.Op == TOp::Not)
        return !*a;
    const std::optional<bool> b = Evaluate(n.B, value);
    if (!b)
        return std::nullopt;
    switch (n.Op) {
    case TOp::And: return *a && *b;
    case TOp::Xor: return *a != *b;
    case TOp::Or: return *a || *b;
    case TOp::Imp: return !*a || *b;
    case TOp::Eq: return *a == *b;
    case TOp::Rs: return *a ? true : (*b ? false : n.Value);
    default: break;
    }
    return std::nullopt;
}

namespace {

// Recursive descent over the levels of Strength, weakest first; nesting is bounded so that a
// hostile text cannot exhaust the stack.
class TParser {
public:
    TParser(QStringView text, TFormula& f) : FText(text), FF(f) {}

    int Run(QString* error)
    {
        const int root = Equivalence();
        Skip();
        if (root >= 0 && FAt < FText.size())
            Fail(QCoreApplication::translate("logformula", "неожиданный знак '%1' в позиции %2")
                     .arg(FText[FAt])
                     .arg(FAt + 1));
        if (!FError.isEmpty()) {
            if (error)
                *error = FError;
            return -1;
        }
        return root;
    }

private:
    static constexpr int MaxDepth = 500;

    void Skip()
    {
        while (FAt < FText.size() && FText[FAt].isSpace())
            ++FAt;
    }
    bool Take(QStringView token)
    {
        Skip();
        if (FText.mid(FAt).startsWith(token)) {
            FAt += token.size();
            return true;
        }
        return false;
    }
    int Fail(const QString& message)
    {
        if (FError.isEmpty())
            FError = message;
        return -1;
    }
    struct TDepth {
        TParser& P;
        explicit TDepth(TParser& p) : P(p) { ++P.FDepth; }
        ~TDepth() { --P.FDepth; }
    };

    int Equivalence()
    {
        int a = Implication();
        while (a >= 0 && Take(u"<->"))
            a = Combine(TOp::Eq, a, Implication());
        return a;
    }
    int Implication()
    {
        const TDepth depth(*this);
        if (FDepth > MaxDepth)
            return Fail(QCoreApplication::translate("logformula", "слишком глубокая вложенность"));
        const int a = Or();
        if (a >= 0 && Take(u"->"))
            return Combine(TOp::Imp, a, Implication());
        return a;
    }
    int Or()
    {
        int a = Xor();
        while (a >= 0 && Take(u"|"))
            a = Combine(TOp::Or, a, Xor());
        return a;
    }
    int Xor()
    {
        int a = And();
        while (a >= 0 && Take(u"^"))
            a = Combine(TOp::Xor, a, And());
        return a;
    }
    int And()
    {
        int a = Unary();
        while (a >= 0 && Take(u"&"))
            a = Combine(TOp::And, a, Unary());
        return a;
    }
    int Combine(TOp op, int a, int b) { return b < 0 ? -1 : FF.Binary(op, a, b); }
    int Unary()
    {
        const TDepth depth(*this);
        if (FDepth > MaxDepth)
            return Fail(QCoreApplication::translate("logformula", "слишком глубокая вложенность"));
        if (Take(u"!")) {
            const int a = Unary();
            return a < 0 ? -1 : FF.Not(a);
        }
        if (Take(u"(")) {
            const int a = Equivalence();
            if (a < 0)
                return -1;
            return Take(u")") ? a
                              : Fail(QCoreApplication::translate("logformula", "нужна ')' в позиции %1").arg(FAt + 1));
        }
        Skip();
        const qsizetype start = FAt;
        while (FAt < FText.size() && (FText[FAt].isLetterOrNumber() || FText[FAt] == u'_'))
            ++FAt;
        const QStringView word = FText.mid(start, FAt - start);
        if (word.isEmpty())
            return Fail(FAt < FText.size()
                            ? QCoreApplication::translate("logformula", "неожиданный знак '%1' в позиции %2")
                                  .arg(FText[FAt])
                                  .arg(FAt + 1)
                            : QCoreApplication::translate("logformula", "в конце нужно имя или '('"));
        if (word == u"0" || word == u"1")
            return FF.Const(word == u"1");
        if (word[0].isDigit())
            return Fail(QCoreApplication::translate("logformula", "имя не может начинаться с цифры: '%1'").arg(word));
        if (word == u"rs" && Take(u"(")) {
            const int s = Equivalence();
            if (s < 0)
                return -1;
            if (!Take(u","))
                return Fail(QCoreApplication::translate("logformula", "нужна ',' в позиции %1").arg(FAt + 1));
            const int r = Equivalence();
            if (r < 0)
                return -1;
            return Take(u")") ? FF.Rs(s, r, false)
                              : Fail(QCoreApplication::translate("logformula", "нужна ')' в позиции %1").arg(FAt + 1));
        }
        return FF.Var(word.toString());
    }

    QStringView FText;
    TFormula& FF;
    qsizetype FAt = 0;
    int FDepth = 0;
    QString FError;
};

}  // namespace

int Parse(const QString& text, TFormula& f, QString* error)
{
    return TParser(text, f).Run(error);
}

}  // namespace logformula
