// The designer's editor on a real X11 display (Xvfb, driven with xdotool): its shortcuts act by
// their key on a keyboard layout with no Latin letters, and it takes part in the primary
// selection as every X11 text field does.
#include "platform/codec.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kProbe = QStringLiteral(TESTS_BIN_DIR "/tests/designer/probe/designer_probe");
constexpr int kWaitMs = 15000;

// Xvfb on a free display, ended with the test. The server never resets, so a keyboard layout
// set on it stays when the clients that set it are gone.
class TXSession {
public:
    ~TXSession()
    {
        for (QProcess* p : {&Probe, &Owner, &FXvfb}) {
            p->kill();
            p->waitForFinished(kWaitMs);
        }
    }

    // Empty when the display started, else why not.
    QString Start()
    {
        FXvfb.start(QStringLiteral("Xvfb"),
                    {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
        if (!FXvfb.waitForStarted(kWaitMs))
            return QStringLiteral("Xvfb did not start");
        QString number;
        while (!number.contains(QLatin1Char('\n')) && FXvfb.waitForReadyRead(kWaitMs))
            number += QString::fromLatin1(FXvfb.readAllStandardOutput());
        if (number.trimmed().isEmpty())
            return QStringLiteral("Xvfb named no display within %1 s").arg(kWaitMs / 1000);
        Env = QProcessEnvironment::systemEnvironment();
        Env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        Env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + number.trimmed());
        Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        Env.insert(QStringLiteral("HOME"), FHome.path());
        Env.insert(QStringLiteral("XDG_CONFIG_HOME"), FHome.filePath(QStringLiteral("config")));
        return QString();
    }

    // Runs a tool on the display to its end, at most kWaitMs; its output.
    QString Run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.setProcessEnvironment(Env);
        p.start(program, args);
        if (!p.waitForFinished(kWaitMs)) {
            p.kill();
            p.waitForFinished(kWaitMs);
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

    // The next line the process reports; empty when none came within kWaitMs.
    static QJsonObject Next(QProcess& p)
    {
        QElapsedTimer t;
        t.start();
        while (!p.canReadLine() && t.elapsed() < kWaitMs)
            p.waitForReadyRead(int(kWaitMs - t.elapsed()));
        return p.canReadLine() ? QJsonDocument::fromJson(p.readLine()).object() : QJsonObject();
    }

    // The designer with the file open and the keyboard's focus; its window's report, or empty
    // when it did not show itself or take the focus.
    QJsonObject StartDesigner(const QString& file)
    {
        Probe.setProcessEnvironment(Env);
        Probe.start(kProbe, {QStringLiteral("designer"), file});
        const QJsonObject shown = Next(Probe);
        const QString id = shown.value("window").toString();
        // With no window manager the focus is set by hand; asked until it is there, a bounded time.
        for (int tries = 0; tries < 50 && !id.isEmpty(); ++tries) {
            Run(QStringLiteral("xdotool"), {"windowfocus", id});
            if (Run(QStringLiteral("xdotool"), {"getwindowfocus"}).trimmed() == id)
                return shown;
            Probe.waitForFinished(100);
        }
        return QJsonObject();
    }

    // Presses keys (xdotool's names) in the designer; its report after them, or empty.
    QJsonObject Key(const QString& keys)
    {
        Run(QStringLiteral("xdotool"), {"key", keys});
        return Next(Probe);
    }

    // What another program on the display reads from the primary selection or the clipboard.
    QString Read(const QString& which)
    {
        return QJsonDocument::fromJson(Run(kProbe, {QStringLiteral("print"), which}).toUtf8())
            .object()
            .value("text")
            .toString();
    }

    QProcessEnvironment Env;
    QProcess Probe;  // the designer
    QProcess Owner;  // another program that takes the primary selection

private:
    QProcess FXvfb;
    QTemporaryDir FHome;
};

QString MissingTool(std::initializer_list<const char*> tools)
{
    for (const char* tool : tools)
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
    return QString();
}

QString WriteFile(const QTemporaryDir& dir, const QString& text)
{
    const QString path = dir.filePath(QStringLiteral("a.ls"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(platform::ToCp1251(text));
    return path;
}

QStringList LinesOf(const QJsonObject& report)
{
    QStringList out;
    for (const QJsonValue& v : report.value("lines").toArray())
        out << v.toString();
    return out;
}

}  // namespace

class TstDesignDesktop : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shortcutsActByTheirKeyOnALayoutWithoutLatin();
    void selectionIsThePrimaryAndMiddleClickPastesIt();
};

void TstDesignDesktop::shortcutsActByTheirKeyOnALayoutWithoutLatin()
{
    if (const QString missing = MissingTool({"Xvfb", "setxkbmap", "xdotool"}); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    TXSession x;
    const QString why = x.Start();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    x.Run(QStringLiteral("setxkbmap"), {QStringLiteral("ru")});
    const QString layout = x.Run(QStringLiteral("setxkbmap"), {QStringLiteral("-query")});
    QVERIFY2(layout.contains(QRegularExpression(QStringLiteral("layout:\\s+ru\\n"))), qPrintable(layout));
    QTemporaryDir dir;
    const QString file = WriteFile(dir, QStringLiteral("ab\r\n"));
    QVERIFY2(!x.StartDesigner(file).isEmpty(), "the designer did not show itself");

    // The keys by their Russian names, so each is the key of that place: «м» is where V is.
    struct TStep {
        const char* Keys;
        QStringList Lines;
        const char* Selection;
    };
    const TStep steps[] = {
        {"Cyrillic_em", {QStringLiteral("мab")}, ""},  // the layout types Russian
        {"ctrl+Cyrillic_ya", {"ab"}, ""},              // Ctrl+Z
        {"ctrl+Cyrillic_ef", {"ab"}, "ab"},            // Ctrl+A
        {"ctrl+Cyrillic_es", {"ab"}, "ab"},            // Ctrl+C
        {"End", {"ab"}, ""},
        {"ctrl+Cyrillic_em", {"abab"}, ""},        // Ctrl+V
        {"ctrl+Cyrillic_ya", {"ab"}, ""},          // Ctrl+Z
        {"ctrl+shift+Cyrillic_ya", {"abab"}, ""},  // Ctrl+Shift+Z
        {"ctrl+Cyrillic_en", {""}, ""},            // Ctrl+Y deletes the line
        {"ctrl+Cyrillic_ya", {"abab"}, ""},
        {"shift+Home", {"abab"}, "abab"},
        {"ctrl+Cyrillic_che", {""}, ""},  // Ctrl+X
        {"ctrl+Cyrillic_em", {"abab"}, ""},
    };
    for (const TStep& s : steps) {
        const QJsonObject r = x.Key(QString::fromLatin1(s.Keys));
        QVERIFY2(!r.isEmpty(),
                 qPrintable(QStringLiteral("no report within %1 s after %2").arg(kWaitMs / 1000).arg(s.Keys)));
        QVERIFY2(
            LinesOf(r) == s.Lines && r.value("selection").toString() == QLatin1String(s.Selection),
            qPrintable(QStringLiteral("after %1: %2").arg(s.Keys, QJsonDocument(r).toJson(QJsonDocument::Compact))));
    }

    // The designer window's own keys: Ctrl+S saves, Ctrl+F opens the find bar.
    QJsonObject r = x.Key(QStringLiteral("ctrl+Cyrillic_yeru"));
    QVERIFY2(!r.isEmpty() && !r.value("modified").toBool(), qPrintable(QJsonDocument(r).toJson()));
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("abab\r\n"));
    // Ctrl+P shows the pen's places in the gutter: «з» is where P is.
    r = x.Key(QStringLiteral("ctrl+Cyrillic_ze"));
    QVERIFY2(r.value("penGutter").toBool(), qPrintable(QJsonDocument(r).toJson()));
    QCOMPARE(LinesOf(r), QStringList({"abab"}));
    r = x.Key(QStringLiteral("ctrl+Cyrillic_a"));
    QVERIFY2(r.value("find").toBool(), qPrintable(QJsonDocument(r).toJson()));
    QCOMPARE(LinesOf(r), QStringList({"abab"}));
    // A text field of the window as well: Ctrl+V pastes into the find bar's text.
    r = x.Key(QStringLiteral("ctrl+Cyrillic_em"));
    QCOMPARE(r.value("findText").toString(), QStringLiteral("abab"));
    QCOMPARE(LinesOf(r), QStringList({"abab"}));
}

void TstDesignDesktop::selectionIsThePrimaryAndMiddleClickPastesIt()
{
    if (const QString missing = MissingTool({"Xvfb", "xdotool"}); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    TXSession x;
    const QString why = x.Start();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QTemporaryDir dir;
    const QJsonObject shown = x.StartDesigner(WriteFile(dir, QStringLiteral("alpha beta\r\ngamma\r\n")));
    QVERIFY2(!shown.isEmpty(), "the designer did not show itself");

    // Selecting takes the primary selection; lines go out joined by LF, to it and to the clipboard.
    QCOMPARE(x.Key(QStringLiteral("shift+End")).value("selection").toString(), QStringLiteral("alpha beta"));
    QCOMPARE(x.Read(QStringLiteral("primary")), QStringLiteral("alpha beta"));
    QCOMPARE(x.Key(QStringLiteral("ctrl+a")).value("selection").toString(), QStringLiteral("alpha beta\r\ngamma"));
    QCOMPARE(x.Read(QStringLiteral("primary")), QStringLiteral("alpha beta\ngamma"));
    x.Key(QStringLiteral("ctrl+c"));
    QCOMPARE(x.Read(QStringLiteral("clipboard")), QStringLiteral("alpha beta\ngamma"));

    // Another program's selection is pasted by a middle click, where it is clicked.
    x.Owner.setProcessEnvironment(x.Env);
    x.Owner.start(kProbe, {QStringLiteral("own"), QStringLiteral("primary"), QStringLiteral("1\n2")});
    QVERIFY2(TXSession::Next(x.Owner).value("owned").toBool(), "the other program took no selection");
    const QJsonArray cell = shown.value("cell").toArray();
    const int px = cell[0].toInt() + 2 * cell[2].toInt() + 1, py = cell[1].toInt() + cell[3].toInt() + 2;
    x.Run(QStringLiteral("xdotool"), {"mousemove", "--window", shown.value("window").toString(), QString::number(px),
                                      QString::number(py), "click", "2"});
    const QJsonObject r = TXSession::Next(x.Probe);
    QCOMPARE(LinesOf(r), QStringList({"alpha beta", "ga1", "2mma"}));
    QCOMPARE(r.value("caret").toArray(), QJsonArray({1, 2}));
}

VENTILON_TEST(TstDesignDesktop)
#include "tst_designdesktop.moc"
