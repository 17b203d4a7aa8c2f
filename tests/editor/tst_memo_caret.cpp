// The editor's caret, selection, geometry and line records, through the model.
#include "testmain.h"
#include "tst_memo_fixture.h"

#include "platform/errors.h"

#include <QTest>

class TstMemoCaret : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fillAndTrimRules()
    {
        auto m = MakeMemo({"ab", "c"});
        int changes = 0;
        m->OnChange = [&](TgwCustomMemo&) { ++changes; };
        m->PlaceCaret(2, 0);
        m->MoveCaret(1, 0, Qt::NoModifier);
        QCOMPARE(m->CaretX(), 3);
        QCOMPARE(m->Line(0), QString("ab "));
        m->MoveCaret(0, 1, Qt::NoModifier);
        QCOMPARE(TextOf(*m), QStringList({"ab", "c  "}));
        QCOMPARE(m->CaretX(), 3);
        // Right never wraps and keeps filling.
        for (int i = 0; i < 5; ++i)
            m->MoveCaret(1, 0, Qt::NoModifier);
        QCOMPARE(m->Line(1), QString("c       "));
        QCOMPARE(changes, 0);
    }

    void leftAndUpDown_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("ex");
        QTest::addColumn<int>("ey");
        QTest::newRow("left at column 0 wraps") << 0 << 5 << -1 << 0 << 5 << 4;
        QTest::newRow("left at the start stays") << 0 << 0 << -1 << 0 << 0 << 0;
        QTest::newRow("up keeps the column") << 3 << 5 << 0 << -1 << 3 << 4;
        QTest::newRow("down past the end clamps") << 1 << 5 << 0 << 1 << 1 << 5;
        QTest::newRow("up from the first line") << 2 << 0 << 0 << -1 << 2 << 0;
    }
    void leftAndUpDown()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, dx);
        QFETCH(int, dy);
        auto m = MakeMemo({"l0", "l1", "l2", "l3", "four4", "l5"});
        m->PlaceCaret(x, y);
        m->MoveCaret(dx, dy, Qt::NoModifier);
        QTEST(m->CaretX(), "ex");
        QTEST(m->CaretY(), "ey");
    }

    void wordJumps_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("ex");
        QTest::addColumn<int>("ey");
        const QStringList two{"abc  def", "next"};
        QTest::newRow("left from the end stops before the word") << two << 8 << 0 << -1 << 5 << 0;
        QTest::newRow("left again stops before the blanks") << two << 5 << 0 << -1 << 3 << 0;
        QTest::newRow("right stops at the blanks") << two << 0 << 0 << 1 << 3 << 0;
        QTest::newRow("right from the blanks to the word") << two << 3 << 0 << 1 << 5 << 0;
        QTest::newRow("right at the end goes to the next line") << two << 8 << 0 << 1 << 0 << 1;
        QTest::newRow("right at the end of the last line") << QStringList{"abc"} << 3 << 0 << 1 << 4 << 0;
        QTest::newRow("left at column 0 goes up") << QStringList{"ab cd", "x"} << 0 << 1 << -1 << 3 << 0;
        QTest::newRow("delimiters form a class") << QStringList{"a.,b"} << 1 << 0 << 1 << 3 << 0;
        QTest::newRow("cyrillic letters are word characters") << QStringList{"абв где"} << 0 << 0 << 1 << 3 << 0;
    }
    void wordJumps()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, dx);
        auto m = MakeMemo(lines);
        m->PlaceCaret(x, y);
        m->MoveCaret(dx, 0, Qt::ControlModifier);
        QTEST(m->CaretX(), "ex");
        QTEST(m->CaretY(), "ey");
    }

    void ctrlUpDownDoNotMove()
    {
        auto m = MakeMemo({"a", "b", "c"});
        m->PlaceCaret(0, 1);
        m->MoveCaret(0, 1, Qt::ControlModifier);
        m->MoveCaret(0, -1, Qt::ControlModifier);
        QCOMPARE(m->CaretY(), 1);
    }

    void shiftRule()
    {
        auto m = MakeMemo({"abcdef", "ghij"});
        for (int i = 0; i < 3; ++i)
            m->MoveCaret(1, 0, Qt::ShiftModifier);
        QCOMPARE(m->GetSelection(), QString("abc"));
        // A click collapses; a Shift+click extends from the old anchor.
        m->MouseDownText(4 + 8 * 5, 2 + 3, Qt::NoModifier);
        QVERIFY(m->SelectionEmpty());
        QCOMPARE(m->CaretX(), 5);
        m->MouseDownText(4 + 8 * 2, 2 + 16 + 3, Qt::ShiftModifier);
        QCOMPARE(m->GetSelection(), QString("f\r\ngh"));
        // SelectAll keeps the anchor at the start; Shift+Right moves the moving end to the caret.
        m->SelectAll();
        QCOMPARE(m->GetSelection(), QString("abcdef\r\nghij"));
        m->MoveCaret(1, 0, Qt::ShiftModifier);
        QCOMPARE(m->GetSelection(), QString("abcdef\r\nghi"));
        // A plain move first: the next Shift move starts a new selection at the caret.
        m->MoveCaret(-1, 0, Qt::NoModifier);
        m->MoveCaret(-1, 0, Qt::ShiftModifier);
        QCOMPARE(m->GetSelection(), QString("h"));
    }

    void selectionText_data()
    {
        QTest::addColumn<int>("sx");
        QTest::addColumn<int>("sy");
        QTest::addColumn<int>("ex");
        QTest::addColumn<int>("ey");
        QTest::addColumn<QString>("text");
        QTest::newRow("one line") << 1 << 0 << 4 << 0 << "ell";
        QTest::newRow("three lines") << 2 << 0 << 3 << 2 << "llo\r\nworld\r\naga";
        QTest::newRow("made backwards") << 3 << 2 << 2 << 0 << "llo\r\nworld\r\naga";
        QTest::newRow("beyond the line end") << 10 << 0 << 2 << 1 << "\r\nwo";
        QTest::newRow("empty") << 2 << 1 << 2 << 1 << "";
    }
    void selectionText()
    {
        QFETCH(int, sx);
        QFETCH(int, sy);
        QFETCH(int, ex);
        QFETCH(int, ey);
        auto m = MakeMemo({"hello", "world", "again"});
        m->SetSelBounds(sx, sy, ex, ey);
        QTEST(m->GetSelection(), "text");
    }

    void pagesHomeAndEnd()
    {
        QStringList lines;
        for (int i = 0; i < 50; ++i)
            lines << QString("line %1").arg(i);
        auto m = MakeMemo(lines);
        m->PlaceCaret(3, 0);
        // 280 pixels of text over 16-pixel lines: 17 rows, a page of 16.
        m->PageMove(1, Qt::NoModifier);
        QCOMPARE(m->CaretY(), 16);
        m->PageMove(1, Qt::ControlModifier);
        QCOMPARE(m->CaretY(), 49);
        QCOMPARE(m->CaretX(), 7);
        m->PageMove(-1, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(m->CaretY(), 0);
        QCOMPARE(m->SelEndY(), 0);
        QCOMPARE(m->SelStartY(), 49);
        m->PlaceCaret(4, 3);
        m->CaretHome(Qt::ControlModifier);
        QCOMPARE(m->CaretX(), 0);
        QCOMPARE(m->CaretY(), 3);
    }

    void endKeyTrims()
    {
        auto m = MakeMemo({"ab   ", "x"});
        m->PlaceCaret(1, 0);
        m->CaretEnd(Qt::NoModifier);
        QCOMPARE(m->CaretX(), 2);
        QCOMPARE(m->Line(0), QString("ab"));
        // From beyond the text the caret comes back to its end.
        m->PlaceCaret(9, 0);
        m->CaretEnd(Qt::NoModifier);
        QCOMPARE(m->CaretX(), 2);
    }

    void scrollsToTheCaret_data()
    {
        QTest::addColumn<int>("bars");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("leftCol");
        QTest::addColumn<int>("topLine");
        QTest::addColumn<int>("caretX");
        QTest::addColumn<int>("caretY");
        // 47 columns and 17 rows are in view.
        QTest::newRow("right: two further than needed") << int(ssBoth) << int(smAuto) << 50 << 0 << 6 << 0 << 50 << 0;
        QTest::newRow("down: just enough") << int(ssBoth) << int(smAuto) << 0 << 30 << 0 << 14 << 0 << 30;
        QTest::newRow("strict without bars keeps the caret in view")
            << int(ssNone) << int(smStrict) << 60 << 30 << 0 << 0 << 48 << 17;
        QTest::newRow("strict with bars scrolls") << int(ssBoth) << int(smStrict) << 50 << 0 << 6 << 0 << 50 << 0;
    }
    void scrollsToTheCaret()
    {
        QFETCH(int, bars);
        QFETCH(int, mode);
        QFETCH(int, x);
        QFETCH(int, y);
        QStringList lines;
        for (int i = 0; i < 40; ++i)
            lines << "x";
        auto m = MakeMemo(lines);
        m->SetScrollBars(TScrollStyle(bars));
        m->SetScrollMode(TScrollMode(mode));
        m->PlaceCaret(x, y);
        QTEST(m->LeftCol(), "leftCol");
        QTEST(m->TopLine(), "topLine");
        QTEST(m->CaretX(), "caretX");
        QTEST(m->CaretY(), "caretY");
        // Back to the left: LeftCol goes two columns before the caret.
        if (m->LeftCol() > 0) {
            m->PlaceCaret(4, m->CaretY());
            QCOMPARE(m->LeftCol(), 2);
        }
    }

    void geometry_data()
    {
        QTest::addColumn<int>("gutter");
        QTest::addColumn<int>("bars");
        QTest::addColumn<QRect>("text");
        QTest::addColumn<int>("pageCols");
        QTest::addColumn<int>("pageRows");
        QTest::newRow("no gutter, both bars") << 0 << int(ssBoth) << QRect(QPoint(4, 2), QPoint(381, 281)) << 47 << 17;
        QTest::newRow("gutter 2 leaves the text")
            << 2 << int(ssBoth) << QRect(QPoint(4, 2), QPoint(381, 281)) << 47 << 17;
        QTest::newRow("gutter 3 moves it") << 3 << int(ssBoth) << QRect(QPoint(7, 2), QPoint(381, 281)) << 46 << 17;
        QTest::newRow("no bars") << 0 << int(ssNone) << QRect(QPoint(4, 2), QPoint(397, 297)) << 49 << 18;
        QTest::newRow("vertical bar only") << 0 << int(ssVertical) << QRect(QPoint(4, 2), QPoint(381, 297)) << 47 << 18;
    }
    void geometry()
    {
        QFETCH(int, gutter);
        QFETCH(int, bars);
        auto m = MakeMemo();
        m->SetGutterWidth(gutter);
        m->SetScrollBars(TScrollStyle(bars));
        QTEST(m->TextRect(), "text");
        QTEST(m->PageCols(), "pageCols");
        QTEST(m->PageRows(), "pageRows");
        QCOMPARE(m->LastCol(), m->PageCols() - 1);
        QCOMPARE(m->LastLine(), m->PageRows() - 1);
        const QRect t = m->TextRect();
        QCOMPARE(m->CellAt(t.left() + 8 * 3 + 7, t.top() + 16 * 2), QPoint(3, 2));
        QCOMPARE(m->CellRect(3, 2), QRect(t.left() + 24, t.top() + 32, 8, 16));
    }

    void unmeasuredCellIsOrigin()
    {
        TgwCustomMemo m;
        QCOMPARE(m.CellAt(300, 300), QPoint(0, 0));
        m.PlaceCaret(80, 0);  // no view to scroll: nothing moves
        QCOMPARE(m.LeftCol(), 0);
    }

    void doubleClickSelectsWord_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("skip");
        QTest::newRow("underscore and digits belong to the word") << 4 << "in_1" << true;
        QTest::newRow("on a blank nothing") << 1 << "" << false;
        QTest::newRow("on a delimiter nothing") << 7 << "" << false;
        QTest::newRow("beyond the end nothing") << 20 << "" << false;
        QTest::newRow("tilde is a word character") << 9 << "~q" << true;
    }
    void doubleClickSelectsWord()
    {
        QFETCH(int, col);
        QFETCH(QString, selected);
        auto m = MakeMemo({"x in_1 + ~q"});
        int selChanges = 0;
        m->OnSelectionChange = [&](TgwCustomMemo&) { ++selChanges; };
        const int x = 4 + col * 8 + 2, y = 2 + 5;
        m->MouseDownText(x, y, Qt::NoModifier);
        m->MouseUpText(Qt::LeftButton, x, y);
        selChanges = 0;
        m->DblClick();
        QCOMPARE(m->GetSelection(), selected);
        QTEST(m->SkipNextMouseDown(), "skip");
        QCOMPARE(selChanges, selected.isEmpty() ? 0 : 1);
        QCOMPARE(m->CaretX(), col);
    }

    void mouseDragSelects()
    {
        auto m = MakeMemo({"abcdef", "ghijkl"});
        m->MouseDownText(4 + 8 * 1, 4, Qt::NoModifier);
        m->MouseMoveText(4 + 8 * 3, 4 + 16, true);
        QCOMPARE(m->GetSelection(), QString("bcdef\r\nghi"));
        m->MouseUpText(Qt::LeftButton, 4 + 8 * 3, 4 + 16);
        QVERIFY(!m->MouseSelecting());
        // Moves without the button, or after release, select nothing more.
        m->MouseMoveText(4 + 8 * 5, 4 + 16, true);
        QCOMPARE(m->CaretX(), 3);
        // A click below the last line lands on the last line.
        m->MouseDownText(4 + 8, 200, Qt::NoModifier);
        QCOMPARE(m->CaretY(), 1);
    }

    void events()
    {
        auto m = MakeMemo({"abc", "def"});
        int status = 0, moves = 0, sel = 0;
        m->OnStatusChange = [&](TgwCustomMemo&) { ++status; };
        m->OnMoveCursor = [&](TgwCustomMemo&) { ++moves; };
        m->OnSelectionChange = [&](TgwCustomMemo&) { ++sel; };
        m->MoveCaret(1, 0, Qt::NoModifier);
        QVERIFY(status > 0);
        QCOMPARE(moves, 1);
        QCOMPARE(sel, 0);  // collapsing an empty selection
        m->MoveCaret(1, 0, Qt::ShiftModifier);
        QCOMPARE(sel, 1);
        m->MoveCaret(1, 0, Qt::NoModifier);
        QCOMPARE(sel, 2);  // a selection that was not empty went away
    }

    void lineRecords()
    {
        auto m = MakeMemo({"a", "b"});
        QCOMPARE(m->LineStyle(1), 0);
        QVERIFY(!m->LineAttrsValid(1));
        QVERIFY(m->LineAttrs(1).isEmpty());
        QVERIFY(m->Lines().Prop(1) == nullptr);
        int attrChanges = 0;
        m->OnAttrChange = [&](TgwCustomMemo&) { ++attrChanges; };
        m->SetLineStyle(1, 3);
        QCOMPARE(m->LineStyle(1), 3);
        QCOMPARE(attrChanges, 1);
        QObject obj;
        m->Lines().SetObjects(1, &obj);
        QCOMPARE(m->Lines().Objects(1), &obj);
        QCOMPARE(m->LineStyle(1), 3);
        // Editing a line makes its attributes invalid again.
        m->SetLineAttrsValid(1, true);
        m->PlaceCaret(1, 1);
        m->InsertChar('x');
        QVERIFY(!m->LineAttrsValid(1));
        try {
            m->SetLineStyle(2, 1);
            QFAIL("no error for a bad index");
        } catch (const ERangeError& e) {
            QCOMPARE(e.Message(), QString("Incorrect index of list item 2"));
        }
        QVERIFY_THROWS_EXCEPTION(ERangeError, m->Lines().Objects(-1));
        QVERIFY_THROWS_EXCEPTION(EVentilonError, m->Lines().AddObject("x", &obj));
        try {
            m->Lines().AddObject("x", &obj);
        } catch (const EVentilonError& e) {
            QCOMPARE(e.Message(), QString("Связанные объекты не поддерживаются"));
        }
    }
};

VENTILON_TEST(TstMemoCaret)
#include "tst_memo_caret.moc"
