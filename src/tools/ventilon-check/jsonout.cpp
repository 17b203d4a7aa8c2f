#include "jsonout.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace checktool {

namespace {

class TJsonOut {
public:
    explicit TJsonOut(std::FILE* to) : FTo(to) {}

    // Containers down to depth are written member by member; below it, each at once.
    void Value(const QJsonValue& v, int level, int depth)
    {
        if (depth > 0 && v.isArray()) {
            const QJsonArray a = v.toArray();
            Put("[\n");
            for (qsizetype i = 0; i < a.size(); ++i) {
                Indent(level + 1);
                Value(a[i], level + 1, depth - 1);
                Put(i + 1 < a.size() ? ",\n" : "\n");
            }
            Indent(level);
            Put("]");
        } else if (depth > 0 && v.isObject()) {
            const QJsonObject o = v.toObject();
            Put("{\n");
            for (auto it = o.begin(); it != o.end(); ++it) {
                Indent(level + 1);
                Put(Scalar(it.key()));
                Put(": ");
                Value(it.value(), level + 1, depth - 1);
                Put(std::next(it) != o.end() ? ",\n" : "\n");
            }
            Indent(level);
            Put("}");
        } else if (v.isArray() || v.isObject()) {
            QByteArray text = v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Indented)
                                          : QJsonDocument(v.toObject()).toJson(QJsonDocument::Indented);
            text.chop(1);  // the document's final line end
            if (level > 0)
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

    void Indent(int level) { FBuffer.append(4 * level, ' '); }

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
    QByteArray FBuffer;
    bool FOk = true;
};

}  // namespace

bool WriteIndentedJson(std::FILE* to, const QJsonValue& value)
{
    TJsonOut out(to);
    // A report's lists are written entry by entry, and so are the reports of several files.
    out.Value(value, 0, value.isArray() ? 3 : 2);
    return out.Finish();
}

}  // namespace checktool
