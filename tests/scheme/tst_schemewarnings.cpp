// Warnings about schemes that load but will not play as their author likely meant.
#include "testmain.h"

#include "scheme/schemecheck.h"

#include <QTest>

namespace {

QStringList Lines(const QString& text)
{
    return text.split(u'\n');
}

// "LINE:TEXT" per warning, lines counted from 1.
QStringList WarningsOf(const QString& text)
{
    TLogSchemeModel model;
    schemecheck::ApplyGameSettings(model);
    const schemecheck::TLoadResult r = schemecheck::LoadLikeGame(model, Lines(text));
    if (!r.Ok)
        qWarning("load failed: %s", qPrintable(r.Message));
    QStringList out;
    for (const schemecheck::TWarning& w : schemecheck::Warnings(model))
        out << QStringLiteral("%1:%2").arg(w.Line + 1).arg(w.Text);
    return out;
}

QString Terminals(int n)
{
    QString s = QStringLiteral("s 0 10 a\nj j\nt m1\n");
    for (int i = 2; i <= n; ++i)
        s += QStringLiteral("g j\nr %1\nt m%2\n").arg(i).arg(i);
    return s;
}

}  // namespace

class TestSchemeWarnings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void warnings_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QStringList>("expected");  // line and the start of the text
        QTest::newRow("clean") << QStringLiteral("s 0 45 a\nr 30\n@ n not\nr 30\nt x") << QStringList();
        QTest::newRow("misspelt kind") << QStringLiteral("s 0 45 a\nr 30\n\n@ n1 nto\nr 30\nt x")
                                       << QStringList{QStringLiteral("4:неизвестный вид элемента 'nto' у 'n1'"),
                                                      QStringLiteral("4:вход 2 элемента 'n1' ни к чему не подключён")};
        QTest::newRow("no kind") << QStringLiteral("s 0 45 a\nr 30\n@ g\nr 30\nt x")
                                 << QStringList{QStringLiteral("3:у элемента 'g' не указан вид"),
                                                QStringLiteral("3:вход 2 элемента 'g' ни к чему не подключён")};
        // Pins no route reaches, each on its gate's line in pin order; a pin routed to the first
        // terminal or from the first source is no such pin.
        QTest::newRow("output leads nowhere") << QStringLiteral("s 0 45 s1\nr 30\n@ n1 not")
                                              << QStringList{QStringLiteral("3:выход 1 элемента 'n1' никуда не ведёт")};
        QTest::newRow("input and output")
            << QStringLiteral("s 0 45 s1\nr 300\nt t1\ns 0 110 s2\nr 30\n@ A1 or")
            << QStringList{QStringLiteral("6:вход 2 элемента 'a1' ни к чему не подключён"),
                           QStringLiteral("6:выход 1 элемента 'a1' никуда не ведёт")};
        QTest::newRow("adder's carry") << QStringLiteral("s 0 45 a\nr 30\nt x\ns 0 100 b\nr 30\n@ h hsum\nr 30\nt "
                                                         "sum\ns 0 200 c\nr 5\n@ g and\n$ h 2\nr 5\nt")
                                       << QStringList{QStringLiteral("6:вход 2 элемента 'h' ни к чему не подключён"),
                                                      QStringLiteral("11:вход 2 элемента 'g' ни к чему не подключён"),
                                                      QStringLiteral("11:выход 1 элемента 'g' никуда не ведёт")};
        QTest::newRow("first terminal and source") << QStringLiteral("@ g not\nr 5\nt") << QStringList();
        // Twenty mechanisms are fine; the 21st terminal with a name is not, on its own line.
        QTest::newRow("20 terminals") << Terminals(20) << QStringList();
        QTest::newRow("21st terminal") << Terminals(21)
                                       << QStringList{QStringLiteral("63:терминал 'm21' не достанется механизму")};
        QTest::newRow("same height") << QStringLiteral("s 0 45 a\nr 30\nt\ns 10 45 b\nr 20\nt\ns 0 90 c\nr 5\nt")
                                     << QStringList{QStringLiteral("4:переключатели 'a' и 'b' на одной высоте 45")};
        // The network tells "b" from "B " (a no-break space after it); the game does not.
        QTest::newRow("names alike") << QStringLiteral("s 0 45 b\nr 30\nt\ns 0 90 B\u00a0\nr 30\nt")
                                     << QStringList{QStringLiteral(
                                            "4:имена переключателей 'b' и 'B\u00a0' различаются только регистром")};
    }

    void warnings()
    {
        QFETCH(QString, scheme);
        QFETCH(QStringList, expected);
        const QStringList got = WarningsOf(scheme);
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i)
            QVERIFY2(got[i].startsWith(expected[i]), qPrintable(got[i]));
    }
};

VENTILON_TEST(TestSchemeWarnings)
#include "tst_schemewarnings.moc"
