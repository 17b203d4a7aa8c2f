// Warnings about schemes that load but will not play as their author likely meant.
#include "testmain.h"

#include "scheme/course.h"
#include "scheme/levels.h"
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
    QString s = QStringLiteral("s 0 10 a\nr 345\nj j\nt m1\n");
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
        QTest::newRow("clean") << QStringLiteral("s 0 45 a\nr 30\n@ n not\nr 275\nt x") << QStringList();
        QTest::newRow("misspelt kind") << QStringLiteral("s 0 45 a\nr 30\n\n@ n1 nto\nr 275\nt x")
                                       << QStringList{QStringLiteral("4:неизвестный вид элемента 'nto' у 'n1'"),
                                                      QStringLiteral("4:вход 2 элемента 'n1' ни к чему не подключён")};
        QTest::newRow("no kind") << QStringLiteral("s 0 45 a\nr 30\n@ g\nr 275\nt x")
                                 << QStringList{QStringLiteral("3:у элемента 'g' не указан вид"),
                                                QStringLiteral("3:вход 2 элемента 'g' ни к чему не подключён")};
        // Pins no route reaches, each on its gate's line in pin order; a pin routed to the first
        // terminal or from the first source is no such pin.
        QTest::newRow("output leads nowhere") << QStringLiteral("s 0 45 s1\nr 30\n@ n1 not")
                                              << QStringList{QStringLiteral("3:выход 1 элемента 'n1' никуда не ведёт")};
        QTest::newRow("input and output")
            << QStringLiteral("s 0 45 s1\nr 345\nt t1\ns 0 110 s2\nr 30\n@ A1 or")
            << QStringList{QStringLiteral("6:вход 2 элемента 'a1' ни к чему не подключён"),
                           QStringLiteral("6:выход 1 элемента 'a1' никуда не ведёт")};
        QTest::newRow("adder's carry") << QStringLiteral("s 0 45 a\nr 345\nt x\ns 0 100 b\nr 30\n@ h hsum\nr 275\nt "
                                                         "sum\ns 0 200 c\nr 5\n@ g and\n$ h 2\nr 5\nt")
                                       << QStringList{QStringLiteral("6:вход 2 элемента 'h' ни к чему не подключён"),
                                                      QStringLiteral("11:вход 2 элемента 'g' ни к чему не подключён"),
                                                      QStringLiteral("11:выход 1 элемента 'g' никуда не ведёт")};
        QTest::newRow("first terminal and source") << QStringLiteral("@ g not\nr 5\nt") << QStringList();
        // Twenty mechanisms are fine; the 21st terminal with a name is not, on its own line.
        QTest::newRow("20 terminals") << Terminals(20) << QStringList();
        QTest::newRow("21st terminal") << Terminals(21)
                                       << QStringList{QStringLiteral("64:терминал 'm21' не достанется механизму")};
        QTest::newRow("same height") << QStringLiteral("s 0 45 a\nr 30\nt\ns 40 45 b\nr 20\nt\ns 0 90 c\nr 5\nt")
                                     << QStringList{QStringLiteral("4:переключатели 'a' и 'b' на одной высоте 45")};
        // The network tells "b" from "B " (a no-break space after it); the game does not.
        QTest::newRow("names alike") << QStringLiteral("s 0 45 b\nr 30\nt\ns 0 90 B\u00a0\nr 30\nt")
                                     << QStringList{QStringLiteral(
                                            "4:имена переключателей 'b' и 'B\u00a0' различаются только регистром")};

        // A chain's end with half a pipe's width reaches the panel's edge, where the mechanisms are.
        QTest::newRow("terminal short of the mechanisms")
            << QStringLiteral("s 0 45 a\nr 337\nt x\ns 0 90 b\nr 338\nt y")
            << QStringList{QStringLiteral("3:терминал 'x' кончается на x = 337 и не доходит до механизмов")};
        // A branch ending on another chain, or close enough to look so, is not joined to it; one
        // crossing it at a right angle is drawn as a bridge, as in the built-in levels.
        const QString chain = QStringLiteral("s 0 45 a\nr 345\nt x\ns 0 100 b\nr 100\n");
        QTest::newRow("end on a pipe") << chain + QStringLiteral("u 55\nt")
                                       << QStringList{QStringLiteral(
                                              "6:труба упирается в трубу другой цепи (строка 2) в точке (100, 45)")};
        QTest::newRow("end beside a pipe") << chain + QStringLiteral("u 52\nt")
                                           << QStringList{QStringLiteral("6:труба упирается в трубу другой цепи "
                                                                         "(строка 2) в точке (100, 48)")};
        QTest::newRow("bridge") << chain + QStringLiteral("u 80\nt") << QStringList();
        QTest::newRow("along a pipe") << QStringLiteral("s 0 45 a\nr 345\nt x\ns 0 100 b\nr 50\nu 51\nr 150\nu 30\nt")
                                      << QStringList{QStringLiteral(
                                             "7:труба идёт вдоль трубы другой цепи (строка 2) от точки (50, 49)")};
        QTest::newRow("same chain through a joint")
            << QStringLiteral("s 0 45 a\nr 100\nj j\nr 245\nt x\ng j\nd 55\nr 245\nt y") << QStringList();
        QTest::newRow("gate over a pipe")
            << QStringLiteral("s 0 45 a\nr 345\nt x\ns 0 60 b\nr 100\n@ n not\nr 205\nt y")
            << QStringList{QStringLiteral("6:элемент 'n' лежит на трубе (строка 2)")};
        QTest::newRow("gate over a gate")
            << QStringLiteral("s 0 45 a\nr 30\n@ g1 not\nr 275\nt x\ns 0 80 b\nr 50\n@ g2 not\nr 255\nt y")
            << QStringList{QStringLiteral("8:элемент 'g2' заходит на элемент 'g1'")};
        QTest::newRow("empty") << QString() << QStringList{QStringLiteral("1:схема пуста")};
        QTest::newRow("comments only") << QStringLiteral("; a level to come\n\n")
                                       << QStringList{QStringLiteral("1:схема пуста")};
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

    // The game's own levels are what the warnings measure against: none of them warns.
    void gameLevelsWarnNothing()
    {
        std::vector<std::pair<QString, QStringList>> all;
        for (int n = 1; n <= levels::LevelCount; ++n)
            all.emplace_back(QStringLiteral("level %1").arg(n), levels::LevelLines(n));
        course::TCourse c;
        QString error;
        QVERIFY2(course::LoadCourse(QString::fromLatin1(course::BuiltInFolder), c, error), qPrintable(error));
        QVERIFY(!c.Levels.empty());
        for (int i = 0; i < int(c.Levels.size()); ++i) {
            QStringList lines;
            QVERIFY2(course::LevelLines(c, i, lines, error), qPrintable(error));
            all.emplace_back(QStringLiteral("course level %1").arg(i + 1), lines);
        }
        for (const auto& [name, lines] : all) {
            const QStringList got = WarningsOf(lines.join(u'\n'));
            QVERIFY2(got.isEmpty(), qPrintable(name + QStringLiteral(": ") + got.join(u'\n')));
        }
    }
};

VENTILON_TEST(TestSchemeWarnings)
#include "tst_schemewarnings.moc"
