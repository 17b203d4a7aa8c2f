#include "jsonout.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace checktool {

namespace {

class TJsonOut {
public:
    TJsonOut(std::FILE* to, bool compact) : FTo(to), FCompact(compact) {}

    // Containers down to depth are written member by member; below it, each at once.
    void Value(const QJsonValue& v, int level, int depth)
    {
        if (depth > 0 && v.isArray()) {
            const QJsonArray a = v.toArray();
            Put(FCompact ? "[" : "[\n");
            for (qsizetype i = 0; i < a.size(); ++i) {
                Indent(level + 1);
                Value(a[i], level + 1, depth - 1);
                Put(i + 1 < a.size() ? Comma() : End());
            }
            Indent(level);
            Put("]");
        } else if (depth > 0 && v.isObject()) {
            const QJsonObject o = v.toObject();
            Put(FCompact ? "{" : "{\n");
            for (auto it = o.begin(); it != o.end(); ++it) {
                Indent(level + 1);
                Put(Scalar(it.key()));
                Put(FCompact ? ":" : ": ");
                Value(it.value(), level + 1, depth - 1);
                Put(std::next(it) != o.end() ? Comma() : End());
            }
            Indent(level);
            Put("}");
        } else if (v.isArray() || v.isObject()) {
            const auto format = FCompact ? QJsonDocument::Compact : QJsonDocument::Indented;
            QByteArray text =
                v.isArray() ? QJsonDocument(v.toArray()).toJson(format) : QJsonDocument(v.toObject()).toJson(format);
            if (!FCompact)
                text.chop(1);  // the document's final line end
            if (level > 0 && !FCompact)
                text.replace('\n', "\n" + QByteArray(4 * level, ' '));
            Put(text);
        } else {
            Put(Scalar(v));
        }
    }

    bool Finish()
    {
        Put("\n");
        Flush();
        return FOk && std::fflush(FTo) == 0;
    }

private:
    // A scalar as Qt writes it inside a container.
    static QByteArray Scalar(const QJsonValue& v)
    {
        const QByteArray text = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
        return text.mid(1, text.size() - 2);
    }

    void Indent(int level)
    {
        if (!FCompact)
            FBuffer.append(4 * level, ' ');
    }
    const char* Comma() const { return FCompact ? "," : ",\n"; }
    const char* End() const { return FCompact ? "" : "\n"; }

    void Put(const QByteArray& bytes)
    {
        FBuffer += bytes;
        if (FBuffer.size() >= (1 << 16))
            Flush();
    }

    void Flush()
    {
        if (FOk && !FBuffer.isEmpty())
            FOk = std::fwrite(FBuffer.constData(), 1, size_t(FBuffer.size()), FTo) == size_t(FBuffer.size());
        FBuffer.clear();
    }

    std::FILE* FTo;
    bool FCompact;
    QByteArray FBuffer;
    bool FOk = true;
};

}  // namespace

bool WriteIndentedJson(std::FILE* to, const QJsonValue& value)
{
    TJsonOut out(to, false);
    // A report's lists are written entry by entry, and so are the reports of several files.
    out.Value(value, 0, value.isArray() ? 3 : 2);
    return out.Finish();
}

bool WriteJsonLine(std::FILE* to, const QJsonValue& value)
{
    TJsonOut out(to, true);
    out.Value(value, 0, 2);
    return out.Finish();
}

}  // namespace checktool
