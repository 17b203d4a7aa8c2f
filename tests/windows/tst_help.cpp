#include "platform/dialogs.h"
#include "platform/language.h"
#include "testmain.h"
#include "windows/helpform.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

class TstHelp : public QObject {
    Q_OBJECT
    platform::TScriptedDialogs Dialogs;
private Q_SLOTS:
    void init()
    {
        Dialogs = {};
        platform::SetDialogs(&Dialogs);
    }
    void cleanup() { platform::SetDialogs(nullptr); }

    void window()
    {
        THelpForm f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Справка"));
        QCOMPARE(f.size(), QSize(500, 450));
        QVERIFY(f.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(f.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(f.REdit()->isReadOnly());
        QVERIFY(!f.isVisible());
    }

    // Every fact a player or scheme author looks for is in the texts.
    void texts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("facts");
        QTest::newRow("rules") << "RRULES"
                               << QStringList{"Правила игры",
                                              "НЕ",
                                              "ИЛИ",
                                              "XOR",
                                              "1–>2",
                                              "<–>",
                                              "5 кристаллов",
                                              "10 уровней",
                                              "разобьётся",
                                              "увидит картинку",
                                              "Справа",
                                              "Слева",
                                              "F1",
                                              "F2",
                                              "F3",
                                              "F4",
                                              "Ctrl+=",
                                              "Ctrl+-",
                                              "F11",
                                              "Ctrl+Shift+Alt+1",
                                              "Ctrl+Shift+Alt+9",
                                              "Ctrl+Shift+Alt+0",
                                              "Ctrl+Shift+Alt+F3",
                                              "Ctrl+Shift+Alt+F10"};
        QTest::newRow("scheme language") << "RSCHEMELANG"
                                         << QStringList{"Редактор схем",
                                                        "Язык описания схем",
                                                        ".ls",
                                                        "F1",
                                                        "Ctrl-N",
                                                        "Ctrl-O",
                                                        "F3",
                                                        "Ctrl-S",
                                                        "F2",
                                                        "F9",
                                                        "Ctrl-Shift-S",
                                                        "Ctrl-Z",
                                                        "Ctrl-Shift-Z",
                                                        "Ctrl-Y",
                                                        "Ctrl-F",
                                                        "s x y имя_источника",
                                                        "j имя_узла",
                                                        "g имя_узла",
                                                        "t имя_терминала",
                                                        "u длина",
                                                        "d длина",
                                                        "l длина",
                                                        "r длина",
                                                        "@ имя_элемента тип_элемента номер_входа",
                                                        "# имя_элемента номер_входа",
                                                        "$ имя_элемента номер_выхода",
                                                        "not",
                                                        "and",
                                                        "or",
                                                        "xor",
                                                        "imp",
                                                        "eq",
                                                        "hsum",
                                                        "sum",
                                                        "trig",
                                                        "по одному\nэлементу в строке"};
    }
    void texts()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, facts);
        THelpForm f;
        f.ShowHelp(name);
        QVERIFY(Dialogs.Log.empty());
        QVERIFY(f.isVisible());
        const QString text = f.REdit()->toPlainText();
        for (const QString& fact : facts) {
            QString flat = fact;
            flat.replace('\n', ' ');
            QVERIFY2(text.simplified().contains(flat), qPrintable(fact));
        }
    }

    // In either language: the rules name every key, and what the guide's example says about its
    // lines is in the lines it shows.
    void keysAndExampleInEveryLanguage_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("errors");
        QTest::newRow("Russian") << false << "Пример"
                                 << "Ошибки";
        QTest::newRow("English") << true << "Example"
                                 << "Errors";
    }
    void keysAndExampleInEveryLanguage()
    {
        QFETCH(bool, english);
        QFETCH(QString, example);
        QFETCH(QString, errors);
        QVERIFY(platform::SetUpLanguage(english ? platform::TLanguage::English : platform::TLanguage::Russian));
        THelpForm f;
        f.ShowHelp(QStringLiteral("RRULES"));
        const QString rules = f.REdit()->toPlainText();
        f.ShowHelp(QStringLiteral("RSCHEMELANG"));
        const QString guide = f.REdit()->toPlainText();
        platform::SetUpLanguage(platform::TLanguage::Russian);

        for (const char* key : {"F1", "F2", "F3", "F4", "Ctrl+=", "Ctrl+-", "F11", "Ctrl+Shift+Alt+1",
                                "Ctrl+Shift+Alt+9", "Ctrl+Shift+Alt+0", "Ctrl+Shift+Alt+F3", "Ctrl+Shift+Alt+F10"})
            QVERIFY2(rules.contains(QLatin1String(key)), key);
        for (const char* key : {"Ctrl-Shift-S", "Ctrl-Z", "Ctrl-Shift-Z", "Ctrl-Y", "Ctrl-F"})
            QVERIFY2(guide.contains(QLatin1String(key)), key);

        const qsizetype from = guide.indexOf(example);
        const qsizetype to = guide.indexOf(errors, from);
        QVERIFY(from >= 0 && to > from);
        const QString part = guide.mid(from, to - from);
        const QStringList lines = part.split('\n');
        for (const QString& line : {QStringLiteral("# o1 2"), QStringLiteral("# a1 2"), QStringLiteral("g j1")}) {
            QVERIFY2(lines.contains(line), qPrintable(line));
            QVERIFY(part.count(line) >= 2);  // in the snippet and in the words about it
        }
    }

    void secondLoadShowsTopOfText()
    {
        THelpForm f;
        f.resize(200, 150);
        f.ShowHelp(QStringLiteral("RRULES"));
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QScrollBar* bar = f.REdit()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        f.ShowHelp(QStringLiteral("RRULES"));
        QCOMPARE(bar->value(), 0);
        QVERIFY(f.isVisible());
        QVERIFY(f.REdit()->toPlainText().startsWith(QStringLiteral("Правила игры")));
        f.ShowHelp(QStringLiteral("RSCHEMELANG"));
        QVERIFY(f.REdit()->toPlainText().startsWith(QStringLiteral("Редактор схем")));
        QVERIFY(!f.REdit()->toPlainText().contains(QStringLiteral("Правила игры")));
    }

    // Escape closes the window from its text, as the close box does, and the window opens again.
    void escapeCloses()
    {
        THelpForm f;
        f.ShowHelp(QStringLiteral("RRULES"));
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.REdit()->setFocus();
        QTest::keyClick(f.REdit(), Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        f.ShowHelp(QStringLiteral("RRULES"));
        QVERIFY(f.isVisible());
        QTest::keyClick(f.REdit(), Qt::Key_Escape, Qt::ShiftModifier);
        QVERIFY(f.isVisible());
    }

    void missingText_data()
    {
        QTest::addColumn<bool>("shownBefore");
        QTest::newRow("hidden") << false;
        QTest::newRow("shown") << true;
    }
    void missingText()
    {
        QFETCH(bool, shownBefore);
        THelpForm f;
        if (shownBefore)
            f.ShowHelp(QStringLiteral("RRULES"));
        f.ShowHelp(QStringLiteral("RNOSUCH"));
        QCOMPARE(Dialogs.Log.size(), size_t(1));
        QCOMPARE(Dialogs.Log[0].Kind, platform::TMsgKind::Error);
        QCOMPARE(Dialogs.Log[0].Text, QStringLiteral("Не удалось найти файл 'RNOSUCH'"));
        QCOMPARE(f.isVisible(), shownBefore);
        QVERIFY(f.REdit()->toPlainText().isEmpty());
    }
};

VENTILON_TEST(TstHelp)
#include "tst_help.moc"
