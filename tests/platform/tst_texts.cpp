// Every Russian text of the program goes through translation: a string literal with Cyrillic
// letters in src/ must be an argument of tr(), translate(), QT_TR_NOOP() or QT_TRANSLATE_NOOP(),
// unless the short list below says why it is not one to translate.
#include "testmain.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <vector>

namespace {

struct TAllowed {
    const char* File;  // path below src/
    const char* Text;  // the literal as written; nullptr allows every one of the file
    const char* Why;
};

const TAllowed kAllowed[] = {
    {"tools/artgen/pictures.cpp", nullptr,
     "the words the generator paints into the pictures, with the English set beside them"},
    {"game/main.cpp", "A training game on the basics of mathematical logic (Вентилон).",
     "the command-line summary, printed before any translator is installed, names the program"},
    {"game/resume.cpp", "Вентилон", "the folder earlier versions named after the Russian title, looked for to move"},
};

bool Allowed(const QString& file, const QString& text)
{
    for (const TAllowed& a : kAllowed)
        if (file == QLatin1String(a.File) && (!a.Text || text == QString::fromUtf8(a.Text)))
            return true;
    return false;
}

struct TLiteral {
    int Line;
    QString Text;
    QString Call;  // the name before the innermost open parenthesis, empty for none
};

bool IsIdent(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The string literals of C++ source with the call each one is an argument of; comments,
// character literals and raw strings are skipped over correctly.
std::vector<TLiteral> Literals(const QString& src)
{
    std::vector<TLiteral> out;
    std::vector<QString> open;  // one entry per (, [ or {: the called name, or empty
    int line = 1;
    const int n = int(src.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = src[i];
        if (c == u'\n') {
            ++line;
        } else if (c == u'/' && i + 1 < n && src[i + 1] == u'/') {
            while (i < n && src[i] != u'\n')
                ++i;
            --i;
        } else if (c == u'/' && i + 1 < n && src[i + 1] == u'*') {
            i += 2;
            while (i + 1 < n && !(src[i] == u'*' && src[i + 1] == u'/')) {
                if (src[i] == u'\n')
                    ++line;
                ++i;
            }
            ++i;
        } else if (c == u'R' && i + 1 < n && src[i + 1] == u'"' &&
                   (i == 0 || !IsIdent(src[i - 1]) || src[i - 1] == u'8' || src[i - 1] == u'u' || src[i - 1] == u'U' ||
                    src[i - 1] == u'L')) {
            const int paren = src.indexOf(u'(', i + 2);
            const QString end = u')' + src.mid(i + 2, paren - i - 2) + u'"';
            const int close = src.indexOf(end, paren);
            const int stop = close < 0 ? n : close + int(end.size());
            const QString body = src.mid(paren + 1, (close < 0 ? n : close) - paren - 1);
            out.push_back({line, body, open.empty() ? QString() : open.back()});
            line += int(src.mid(i, stop - i).count(u'\n'));
            i = stop - 1;
        } else if (c == u'\'' && !(i > 0 && src[i - 1].isDigit())) {  // 1'000 is a digit separator
            ++i;
            while (i < n && src[i] != u'\'') {
                if (src[i] == u'\\')
                    ++i;
                ++i;
            }
        } else if (c == u'"') {
            QString text;
            ++i;
            while (i < n && src[i] != u'"' && src[i] != u'\n') {
                if (src[i] == u'\\' && i + 1 < n)
                    text += src[i++];
                text += src[i++];
            }
            out.push_back({line, text, open.empty() ? QString() : open.back()});
        } else if (c == u'(') {
            int e = i - 1;
            while (e >= 0 && src[e].isSpace())
                --e;
            int b = e;
            while (b >= 0 && IsIdent(src[b]))
                --b;
            open.push_back(src.mid(b + 1, e - b));
        } else if (c == u'[' || c == u'{') {
            open.push_back(QString());
        } else if ((c == u')' || c == u']' || c == u'}') && !open.empty()) {
            open.pop_back();
        }
    }
    return out;
}

bool HasCyrillic(const QString& s)
{
    for (QChar c : s)
        if ((c >= u'\u0400' && c <= u'\u04FF'))
            return true;
    return false;
}

bool Translated(const QString& call)
{
    static const QStringList names{
        "tr",           "translate",          "QT_TR_NOOP", "QT_TRANSLATE_NOOP", "QT_TRANSLATE_NOOP3",
        "QT_TR_N_NOOP", "QT_TRANSLATE_N_NOOP"};
    return names.contains(call);
}

QStringList Unwrapped(const QString& path, const QString& shownAs)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {shownAs + QStringLiteral(": cannot be read")};
    QStringList found;
    for (const TLiteral& l : Literals(QString::fromUtf8(f.readAll())))
        if (HasCyrillic(l.Text) && !Translated(l.Call) && !Allowed(shownAs, l.Text))
            found.append(QStringLiteral("%1:%2: \"%3\"").arg(shownAs).arg(l.Line).arg(l.Text));
    return found;
}

}  // namespace

class TestTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The scanner itself, on the cases the sources have.
    void scanner_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("unwrapped");
        QTest::newRow("tr") << "x = tr(\"Да\");" << 0;
        QTest::newRow("translate with a context") << "QCoreApplication::translate(\"C\", \"Да\").arg(1)" << 0;
        QTest::newRow("table entry") << "const T k{\"C\", QT_TRANSLATE_NOOP(\"C\", \"Нет\")};" << 0;
        QTest::newRow("adjacent literals") << "tr(\"Один \"\n   \"два\")" << 0;
        QTest::newRow("QStringLiteral") << "f(QStringLiteral(\"Да\"));" << 1;
        QTest::newRow("outside after tr") << "tr(\"a\") + QString(\"Да\")" << 1;
        QTest::newRow("helper of our own") << "Tr(\"Да\")" << 1;
        QTest::newRow("raw string") << "auto s = R\"x(Да \"в\" кавычках)x\";" << 1;
        QTest::newRow("comments") << "// \"Да\"\n/* \"Нет\" */ x = 1;" << 0;
        QTest::newRow("quote in a character") << "c == '\"' ? tr(\"Да\") : QString()" << 0;
        QTest::newRow("escaped quote") << "tr(\"a \\\" b\") + \"Нет\"" << 1;
    }
    void scanner()
    {
        QFETCH(QString, source);
        QFETCH(int, unwrapped);
        int count = 0;
        for (const TLiteral& l : Literals(source))
            count += HasCyrillic(l.Text) && !Translated(l.Call) ? 1 : 0;
        QCOMPARE(count, unwrapped);
    }

    void everyRussianTextIsTranslatable()
    {
        const QString root = QStringLiteral(TESTS_DATA_DIR "/../../src");
        QStringList faults;
        int files = 0;
        QDirIterator it(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString rel = QDir(root).relativeFilePath(path);
            ++files;
            faults += Unwrapped(path, rel);
        }
        QVERIFY2(files > 50, "the sources were not found");
        QVERIFY2(faults.isEmpty(), qPrintable("not translatable:\n" + faults.join(QLatin1Char('\n'))));
    }
};
VENTILON_TEST(TestTexts)

#include "tst_texts.moc"
