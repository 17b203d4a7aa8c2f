// The editor widget: keys, characters and mouse events reach the model's commands.
#include "testmain.h"

#include "editor/keys.h"
#include "editor/memo.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QTest>

namespace {

QStringList TextOf(TgwMemo& w)
{
    return w.Lines().ToStringList();
}

// Tokens separated by blanks: a key name with optional S+ (Shift) and C+ (Ctrl) prefixes, or
// t:text typed as characters.
void Script(TgwMemo& w, const QString& script)
{
    static const QHash<QString, Qt::Key> keys{
        {"Left", Qt::Key_Left},
        {"Right", Qt::Key_Right},
        {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},
        {"Home", Qt::Key_Home},
        {"End", Qt::Key_End},
        {"PgUp", Qt::Key_PageUp},
        {"PgDn", Qt::Key_PageDown},
        {"Tab", Qt::Key_Tab},
        {"Enter", Qt::Key_Return},
        {"Bksp", Qt::Key_Backspace},
        {"Del", Qt::Key_Delete},
        {"Ins", Qt::Key_Insert},
        {"Z", Qt::Key_Z},
        {"Y", Qt::Key_Y},
        {"C", Qt::Key_C},
        {"V", Qt::Key_V},
        {"X", Qt::Key_X},
    };
    for (QString tok : script.split(' ', Qt::SkipEmptyParts)) {
        if (tok.startsWith("t:")) {
            const QString text = tok.mid(2).replace('_', ' ');
            for (QChar c : text) {
                const int key = c.unicode() < 128 ? c.toUpper().unicode() : 0;
                QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
                QApplication::sendEvent(&w, &e);
            }
            continue;
        }
        Qt::KeyboardModifiers mods;
        while (tok.size() > 2 && tok.at(1) == '+') {
            mods |= tok.at(0) == 'S' ? Qt::ShiftModifier : Qt::ControlModifier;
            tok = tok.mid(2);
        }
        QVERIFY2(keys.contains(tok), qPrintable(tok));
        QTest::keyClick(&w, keys.value(tok), mods);
    }
}

}  // namespace

class TstMemoWidget : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TgwMemo> Make(const QStringList& lines)
    {
        auto w = std::make_unique<TgwMemo>();
        w->resize(400, 300);
        w->show();
        w->activateWindow();
        w->setFocus();
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("window not active");
        w->SetLines(lines);
        return w;
    }
    QPoint CellPoint(TgwMemo& w, int col, int row)
    {
        const QRect c = w.Memo().CellRect(col - w.Memo().LeftCol(), row - w.Memo().TopLine());
        return c.topLeft() + QPoint(1, 1);
    }

private Q_SLOTS:
    void keyChars_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("chars");
        QTest::addColumn<bool>("claimed");
        QTest::newRow("letter") << int(Qt::Key_A) << 0 << "a"
                                << "a" << true;
        QTest::newRow("cyrillic") << 0 << 0 << QString::fromUtf8("Ж") << QString::fromUtf8("Ж") << true;
        QTest::newRow("outside the code page") << 0 << 0 << QString::fromUtf8("中") << QString::fromUtf8("中") << true;
        QTest::newRow("a surrogate pair whole")
            << 0 << 0 << QString::fromUtf8("\U0001F600") << QString::fromUtf8("\U0001F600") << true;
        QTest::newRow("a lone half is dropped") << 0 << 0 << QString(QChar(0xD83D)) + "a"
                                                << "a" << true;
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << ""
                                << "\x03" << true;
        QTest::newRow("Ctrl+H is Backspace") << int(Qt::Key_H) << int(Qt::ControlModifier) << ""
                                             << "\b" << false;
        QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << int(Qt::ControlModifier) << ""
                                        << "\x7f" << true;
        QTest::newRow("Shift+Tab types a Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << ""
                                               << "\t" << false;
        QTest::newRow("Alt+letter is the menu's") << int(Qt::Key_F) << int(Qt::AltModifier) << "f"
                                                  << "" << false;
        QTest::newRow("AltGr types") << int(Qt::Key_Q) << int(Qt::ControlModifier | Qt::AltModifier) << "@"
                                     << "@" << true;
        QTest::newRow("Alt+Left is not claimed") << int(Qt::Key_Left) << int(Qt::AltModifier) << ""
                                                 << "" << false;
    }
    void keyChars()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, text);
        QTEST(KeyChars(key, Qt::KeyboardModifiers(mods), text), "chars");
        QTEST(IsMemoKey(key, Qt::KeyboardModifiers(mods), text), "claimed");
    }

    void keys_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("result");
        QTest::addColumn<QPoint>("caret");
        QTest::addColumn<QString>("selection");
        const QStringList ab{"ab", "    cd"};
        QTest::newRow("Right past the end fills")
            << ab << "End Right" << QStringList{"ab ", "    cd"} << QPoint(3, 0) << "";
        QTest::newRow("Down trims and fills")
            << ab << "Right Right Right Down Up" << QStringList{"ab ", "    cd"} << QPoint(3, 0) << "";
        QTest::newRow("Shift+Right selects") << ab << "S+Right S+Right" << ab << QPoint(2, 0) << "ab";
        QTest::newRow("Shift+Down selects across lines") << ab << "Right S+Down" << ab << QPoint(1, 1) << "b\r\n ";
        QTest::newRow("Ctrl+Right jumps a word")
            << QStringList{"ab cd"} << "C+Right" << QStringList{"ab cd"} << QPoint(2, 0) << "";
        QTest::newRow("Ctrl+End goes to the end of the text") << ab << "C+PgDn" << ab << QPoint(6, 1) << "";
        QTest::newRow("Tab is typed") << ab << "Tab" << QStringList{"    ab", "    cd"} << QPoint(4, 0) << "";
        QTest::newRow("Enter indents") << ab << "Down End Enter t:x" << QStringList{"ab", "    cd", "    x"}
                                       << QPoint(5, 2) << "";
        QTest::newRow("Backspace joins") << ab << "Down Bksp" << QStringList{"ab    cd"} << QPoint(2, 0) << "";
        QTest::newRow("Ctrl+Backspace deletes a word")
            << QStringList{"one two"} << "End C+Bksp" << QStringList{"one "} << QPoint(4, 0) << "";
        QTest::newRow("Delete joins") << ab << "End Del" << QStringList{"ab    cd"} << QPoint(2, 0) << "";
        QTest::newRow("Ctrl+Y deletes the line") << ab << "C+Y" << QStringList{"    cd"} << QPoint(0, 0) << "";
        QTest::newRow("Ctrl+Y on the only line")
            << QStringList{"x"} << "C+Y C+Y" << QStringList{""} << QPoint(0, 0) << "";
        QTest::newRow("typing, Cyrillic too") << QStringList{""} << QString::fromUtf8("t:Жук_1")
                                              << QStringList{QString::fromUtf8("Жук 1")} << QPoint(5, 0) << "";
        QTest::newRow("Ctrl+Z undoes the run") << ab << "t:xyz Enter C+Z" << ab << QPoint(0, 0) << "";
        QTest::newRow("Ctrl+Shift+Z redoes")
            << ab << "t:xyz Enter C+Z C+S+Z" << QStringList{"xyz", "ab", "    cd"} << QPoint(0, 1) << "";
        QTest::newRow("Ctrl+Z undoes a line deletion") << ab << "Down Right C+Y C+Z" << ab << QPoint(1, 1) << "";
    }
    void keys()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, script);
        auto w = Make(lines);
        Script(*w, script);
        QTEST(TextOf(*w), "result");
        QTEST(QPoint(w->Memo().CaretX(), w->Memo().CaretY()), "caret");
        QTEST(w->Selection(), "selection");
        QVERIFY(w->hasFocus());
    }

    void clipboardKeys()
    {
        QClipboard* cb = QApplication::clipboard();
        auto w = Make({"alpha", "beta"});
        Script(*w, "S+Right S+Right C+C");
        QCOMPARE(cb->text(), QString("al"));
        Script(*w, "End S+Left C+X");
        QCOMPARE(cb->text(), QString("a"));
        QCOMPARE(TextOf(*w), QStringList({"alph", "beta"}));
        cb->setText("1\n2");
        Script(*w, "Down C+V");
        QCOMPARE(TextOf(*w), QStringList({"alph", "beta1", "2"}));
        Script(*w, "S+Left C+Ins");
        QCOMPARE(cb->text(), QString("2"));
        Script(*w, "S+Del");
        QCOMPARE(TextOf(*w), QStringList({"alph", "beta1", ""}));
        Script(*w, "S+Ins");
        QCOMPARE(TextOf(*w), QStringList({"alph", "beta1", "2"}));
    }

    void readOnlyKeys()
    {
        QClipboard* cb = QApplication::clipboard();
        auto w = Make({"abc"});
        w->Memo().SetReadOnly(true);
        cb->setText("clip");
        Script(*w, "S+Right t:xy Enter Tab Bksp Del C+Y C+V S+Ins C+Z C+C");
        QCOMPARE(TextOf(*w), QStringList({"abc"}));
        QCOMPARE(cb->text(), QString("clip"));
        Script(*w, "C+Ins");
        QCOMPARE(cb->text(), QString("a"));
    }

    void mouse()
    {
        auto w = Make({"alpha beta", "in_1 x"});
        QTest::mouseClick(w.get(), Qt::LeftButton, Qt::NoModifier, CellPoint(*w, 3, 0));
        QCOMPARE(QPoint(w->Memo().CaretX(), w->Memo().CaretY()), QPoint(3, 0));
        QTest::mouseClick(w.get(), Qt::LeftButton, Qt::ShiftModifier, CellPoint(*w, 2, 1));
        QCOMPARE(w->Selection(), QString("ha beta\r\nin"));
        QTest::mouseClick(w.get(), Qt::LeftButton, Qt::NoModifier, CellPoint(*w, 12, 0));
        QVERIFY(w->Selection().isEmpty());
        QCOMPARE(w->Lines()[0], QString("alpha beta  "));  // a click beyond the end fills
        // Dragging selects.
        QTest::mousePress(w.get(), Qt::LeftButton, Qt::NoModifier, CellPoint(*w, 1, 0));
        QMouseEvent move(QEvent::MouseMove, CellPoint(*w, 4, 0), w->mapToGlobal(CellPoint(*w, 4, 0)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &move);
        QTest::mouseRelease(w.get(), Qt::LeftButton, Qt::NoModifier, CellPoint(*w, 4, 0));
        QCOMPARE(w->Selection(), QString("lph"));
        // A click on the gutter side of the text does nothing.
        QTest::mouseClick(w.get(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 5));
        QCOMPARE(w->Memo().CaretX(), 4);
    }

    void doubleClick()
    {
        auto w = Make({"alpha beta", "x in_1 y"});
        const QPoint p = CellPoint(*w, 4, 1);
        auto send = [&](QEvent::Type type) {
            QMouseEvent e(type, p, w->mapToGlobal(p), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w.get(), &e);
        };
        send(QEvent::MouseButtonPress);
        send(QEvent::MouseButtonRelease);
        send(QEvent::MouseButtonDblClick);
        send(QEvent::MouseButtonRelease);
        QCOMPARE(w->Selection(), QString("in_1"));
        QCOMPARE(w->Memo().CaretX(), 4);
        // The next press is an ordinary one again.
        QTest::mouseClick(w.get(), Qt::LeftButton, Qt::NoModifier, CellPoint(*w, 0, 0));
        QVERIFY(w->Selection().isEmpty());
        QCOMPARE(w->Memo().CaretY(), 0);
    }

    void inputMethodText()
    {
        auto w = Make({"ab"});
        QInputMethodEvent e;
        e.setCommitString(QString::fromUtf8("Жä"));
        QApplication::sendEvent(w.get(), &e);
        QCOMPARE(TextOf(*w), QStringList({QString::fromUtf8("Жäab")}));
        QCOMPARE(static_cast<QWidget*>(w.get())->inputMethodQuery(Qt::ImCursorRectangle).toRect(),
                 w->Memo().CellRect(2, 0));
        w->Memo().SetReadOnly(true);
        QApplication::sendEvent(w.get(), &e);
        QCOMPARE(TextOf(*w), QStringList({QString::fromUtf8("Жäab")}));
    }

    void doubleClickOnScrollBarSelectsNothing()
    {
        QStringList lines{"alpha beta"};
        for (int i = 0; i < 60; ++i)
            lines << QString("line %1").arg(i);
        auto w = Make(lines);
        QTest::mouseClick(w.get(), Qt::LeftButton, Qt::NoModifier, CellPoint(*w, 1, 0));
        // Quick clicks on the down arrow: each press and release scrolls, none selects a word.
        const QPoint arrow(w->width() - 10, w->height() - 2 - 16 - 8);
        auto send = [&](QEvent::Type type) {
            QMouseEvent e(type, arrow, w->mapToGlobal(arrow), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w.get(), &e);
        };
        send(QEvent::MouseButtonPress);
        send(QEvent::MouseButtonRelease);
        send(QEvent::MouseButtonDblClick);
        send(QEvent::MouseButtonRelease);
        QVERIFY(w->Selection().isEmpty());
        QCOMPARE(w->Memo().TopLine(), 2);
    }

    void paintsTextAndSelection()
    {
        auto w = Make({"WWWW", "x"});
        w->Memo().SetSelBounds(2, 0, 4, 0);
        const QImage img = w->grab().toImage();
        const QRect plain = w->Memo().CellRect(0, 0), sel = w->Memo().CellRect(3, 0);
        bool ink = false;
        for (int y = plain.top(); y <= plain.bottom(); ++y)
            for (int x = plain.left(); x <= plain.right(); ++x)
                ink = ink || qGray(img.pixel(x, y)) < 100;
        QVERIFY(ink);
        QCOMPARE(QColor(img.pixel(sel.left(), sel.top())), QColor(0, 0, 128));
        const QRect below = w->Memo().CellRect(0, 5);
        QCOMPARE(QColor(img.pixel(below.center())), QColor(Qt::white));
    }
};

VENTILON_TEST(TstMemoWidget)
#include "tst_memo_widget.moc"
