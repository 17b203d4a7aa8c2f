// The editor's editing commands, clipboard, line buffer operations and files, through the model.
#include "testmain.h"
#include "tst_memo_fixture.h"

#include "platform/errors.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <random>

class TstEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabStops_data()
    {
        QTest::addColumn<int>("tabSize");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("blanks");
        QTest::newRow("column 0") << 4 << 0 << 4;
        QTest::newRow("column 5 to 8") << 4 << 5 << 3;
        QTest::newRow("column 8") << 4 << 8 << 4;
        QTest::newRow("column 3 to 4") << 4 << 3 << 1;
        QTest::newRow("size 1") << 1 << 2 << 1;
        QTest::newRow("size 0 acts as 1") << 0 << 2 << 1;
        QTest::newRow("negative size acts as 1") << -3 << 7 << 1;
    }
    void tabStops()
    {
        QFETCH(int, tabSize);
        QFETCH(int, col);
        QFETCH(int, blanks);
        auto m = MakeMemo({"0123456789"});
        m->SetTabSize(tabSize);
        m->PlaceCaret(col, 0);
        m->KeyPress(9);
        QCOMPARE(m->CaretX(), col + blanks);
        QCOMPARE(m->Line(0), QString("0123456789").insert(col, QString(blanks, ' ')));
    }

    void enter_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("autoIndent");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("caretX");
        QTest::newRow("middle of an indented line") << "    abcd" << 6 << true << QStringList{"    ab", "    cd"} << 4;
        QTest::newRow("inside the indentation") << "    abcd" << 2 << true << QStringList{"", "  abcd"} << 2;
        QTest::newRow("without auto-indent the rest keeps its blanks")
            << "ab  cd" << 2 << false << QStringList{"ab", "  cd"} << 0;
        QTest::newRow("after the blanks between words") << "ab  cd" << 4 << true << QStringList{"ab", "cd"} << 0;
        QTest::newRow("at the end") << "  x" << 3 << true << QStringList{"  x", "  "} << 2;
        QTest::newRow("beyond the end") << "x" << 5 << true << QStringList{"x", ""} << 0;
    }
    void enter()
    {
        QFETCH(QString, line);
        QFETCH(int, col);
        QFETCH(bool, autoIndent);
        auto m = MakeMemo({line, "next"});
        m->SetAutoIndent(autoIndent);
        m->PlaceCaret(col, 0);
        int changes = 0;
        m->OnChange = [&](TgwCustomMemo&) { ++changes; };
        m->KeyPress(13);
        QFETCH(QStringList, lines);
        QCOMPARE(TextOf(*m), lines + QStringList{"next"});
        QCOMPARE(m->CaretY(), 1);
        QTEST(m->CaretX(), "caretX");
        QCOMPARE(changes, 1);
    }

    void joinsAndDeletes_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QPoint>("caret");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("result");
        QTest::addColumn<QPoint>("caretAfter");
        QTest::addColumn<int>("changes");
        QTest::newRow("backspace at column 0 joins")
            << QStringList{"ab", "cd"} << QPoint(0, 1) << "\b" << QStringList{"abcd"} << QPoint(2, 0) << 1;
        QTest::newRow("backspace at the start does nothing")
            << QStringList{"ab"} << QPoint(0, 0) << "\b" << QStringList{"ab"} << QPoint(0, 0) << 0;
        QTest::newRow("backspace in a line")
            << QStringList{"abc"} << QPoint(2, 0) << "\b\b" << QStringList{"c"} << QPoint(0, 0) << 2;
        QTest::newRow("delete at the end joins")
            << QStringList{"ab", "cd"} << QPoint(2, 0) << "\x7f" << QStringList{"abcd"} << QPoint(2, 0) << 1;
        QTest::newRow("delete on trailing blanks joins at once")
            << QStringList{"ab   ", "cd"} << QPoint(2, 0) << "\x7f" << QStringList{"abcd"} << QPoint(2, 0) << 1;
        QTest::newRow("delete beyond the end joins the blanks in")
            << QStringList{"ab", "cd"} << QPoint(4, 0) << "\x7f" << QStringList{"ab  cd"} << QPoint(4, 0) << 1;
        QTest::newRow("delete at the end of the last line")
            << QStringList{"ab", "cd"} << QPoint(2, 1) << "\x7f" << QStringList{"ab", "cd"} << QPoint(2, 1) << 0;
        QTest::newRow("ctrl+y on the only line")
            << QStringList{"abc"} << QPoint(2, 0) << "\x19" << QStringList{""} << QPoint(0, 0) << 1;
        // The caret column is limited by the line the caret comes to, not by the first line.
        QTest::newRow("ctrl+y limits the column by the new line")
            << QStringList{"a", "longer line", "xy"} << QPoint(8, 1) << "\x19" << QStringList{"a", "xy"} << QPoint(2, 1)
            << 1;
        QTest::newRow("ctrl+y on the last line goes up")
            << QStringList{"abcdef", "gh"} << QPoint(1, 1) << "\x19" << QStringList{"abcdef"} << QPoint(1, 0) << 1;
    }
    void joinsAndDeletes()
    {
        QFETCH(QStringList, lines);
        QFETCH(QPoint, caret);
        QFETCH(QString, keys);
        auto m = MakeMemo(lines);
        m->PlaceCaret(caret.x(), caret.y());
        int changes = 0;
        m->OnChange = [&](TgwCustomMemo&) { ++changes; };
        Keys(*m, keys);
        QTEST(Trimmed(*m), "result");
        QTEST(QPoint(m->CaretX(), m->CaretY()), "caretAfter");
        QTEST(changes, "changes");
    }

    void deleteWordLeft()
    {
        auto m = MakeMemo({"alpha beta", "x"});
        m->PlaceCaret(10, 0);
        m->KeyPress(127);
        QCOMPARE(m->Line(0), QString("alpha "));
        m->PlaceCaret(0, 1);
        // From column 0 the word jump goes back over the line end, the trailing blank and the word.
        m->KeyPress(127);
        QCOMPARE(TextOf(*m), QStringList({"x"}));
    }

    // A character outside the basic plane is two columns the caret never stands between.
    void charactersOutsideTheBasicPlaneStayWhole()
    {
        const QString smile = QString::fromUtf8("\U0001F600");
        const QString line = "a" + smile + QString::fromUtf8("中");
        auto m = MakeMemo({line});
        m->PlaceCaret(1, 0);
        m->KeyDown(Qt::Key_Right, Qt::NoModifier);
        QCOMPARE(m->CaretX(), 3);
        m->KeyDown(Qt::Key_Left, Qt::NoModifier);
        QCOMPARE(m->CaretX(), 1);
        m->PlaceCaret(2, 0);  // a click on the pair's second cell
        QCOMPARE(m->CaretX(), 1);
        m->KeyDown(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(m->Line(0), QString::fromUtf8("a中"));
        QVERIFY(m->Undo());
        QCOMPARE(m->Line(0), line);
        m->PlaceCaret(3, 0);
        m->KeyPress(8);
        QCOMPARE(m->Line(0), QString::fromUtf8("a中"));
        QCOMPARE(m->CaretX(), 1);
        QVERIFY(m->Undo());
        QCOMPARE(m->Line(0), line);
        // Typed as its two halves, it goes in as one character and one undo step.
        m->PlaceCaret(0, 0);
        m->KeyPress(smile.at(0).unicode());
        QCOMPARE(m->Line(0), line);
        m->KeyPress(smile.at(1).unicode());
        QCOMPARE(m->Line(0), smile + line);
        QCOMPARE(m->CaretX(), 2);
        QVERIFY(m->Undo());
        QCOMPARE(m->Line(0), line);
        // A lone second half is no character.
        m->KeyPress(smile.at(1).unicode());
        QCOMPARE(m->Line(0), line);
    }

    void typingOverSelection_data()
    {
        QTest::addColumn<bool>("delErase");
        QTest::addColumn<QString>("result");
        QTest::newRow("DelErase replaces") << true << "aXd";
        QTest::newRow("otherwise at the caret") << false << "abcXd";
    }
    void typingOverSelection()
    {
        QFETCH(bool, delErase);
        auto m = MakeMemo({"abcd"});
        m->SetDelErase(delErase);
        m->PlaceCaret(1, 0);
        m->CollapseSelection();
        m->MoveCaret(1, 0, Qt::ShiftModifier);
        m->MoveCaret(1, 0, Qt::ShiftModifier);
        m->KeyPress('X');
        QTEST(m->Line(0), "result");
        QVERIFY(m->SelectionEmpty());
    }

    void deleteKeyWithSelection()
    {
        auto m = MakeMemo({"abcd", "efgh"});
        m->SetSelBounds(2, 0, 1, 1);
        m->SetDelErase(true);
        m->KeyDown(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(TextOf(*m), QStringList({"abfgh"}));
        QCOMPARE(QPoint(m->CaretX(), m->CaretY()), QPoint(2, 0));
    }

    void setSelection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("result");
        QTest::addColumn<QPoint>("caret");
        QTest::newRow("one line") << "XY" << QStringList{"abXYcd", "ef"} << QPoint(4, 0);
        QTest::newRow("several lines") << "1\r\n2\r\n3" << QStringList{"ab1", "2", "3cd", "ef"} << QPoint(1, 2);
        QTest::newRow("ending in a break") << "1\r\n" << QStringList{"ab1", "cd", "ef"} << QPoint(0, 1);
        QTest::newRow("a lone CR or LF stays in the line")
            << "1\r2\n3" << QStringList{"ab1\r2\n3cd", "ef"} << QPoint(7, 0);
    }
    void setSelection()
    {
        QFETCH(QString, text);
        auto m = MakeMemo({"abcd", "ef"});
        m->PlaceCaret(2, 0);
        m->SetSelection(text);
        QTEST(TextOf(*m), "result");
        QTEST(QPoint(m->CaretX(), m->CaretY()), "caret");
    }

    void selectionReplacedAcrossLines()
    {
        auto m = MakeMemo({"one", "two", "three"});
        m->SetSelBounds(1, 0, 2, 2);
        QCOMPARE(m->GetSelection(), QString("ne\r\ntwo\r\nth"));
        m->SetSelection("--");
        QCOMPARE(TextOf(*m), QStringList({"o--ree"}));
    }

    void clipboard_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QStringList>("result");
        QTest::newRow("LF breaks") << "1\n2\n3" << QStringList{"x1", "2", "3y"};
        QTest::newRow("CR breaks") << "1\r2" << QStringList{"x1", "2y"};
        QTest::newRow("mixed breaks") << "1\r\n2\n\r3" << QStringList{"x1", "2", "", "3y"};
        QTest::newRow("characters outside the code page")
            << QString::fromUtf8("Жü€\U0001F600✓ 中文") << QStringList{QString::fromUtf8("xЖü€\U0001F600✓ 中文y")};
    }
    void clipboard()
    {
        QFETCH(QString, clip);
        QClipboard* cb = QGuiApplication::clipboard();
        cb->setText(clip);
        auto m = MakeMemo({"xy"});
        m->PlaceCaret(1, 0);
        m->KeyPress(22);
        QTEST(TextOf(*m), "result");
    }

    void copyCutAndPasteReplaces()
    {
        QClipboard* cb = QGuiApplication::clipboard();
        auto m = MakeMemo({"abc", "def"});
        cb->setText("stale");
        m->KeyPress(3);  // nothing selected: an empty text
        QCOMPARE(cb->text(), QString());
        m->SetSelBounds(1, 0, 2, 1);
        m->KeyDown(Qt::Key_Insert, Qt::ControlModifier);
        // The system's clipboard carries LF, as the other programs here write it.
        QCOMPARE(cb->text(), QString("bc\nde"));
        m->KeyPress(24);
        QCOMPARE(TextOf(*m), QStringList({"af"}));
        QCOMPARE(cb->text(), QString("bc\nde"));
        // Paste replaces a selection whatever DelErase says.
        m->SetDelErase(false);
        m->SetSelBounds(0, 0, 1, 0);
        m->KeyDown(Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(TextOf(*m), QStringList({"bc", "def"}));
        m->SetSelBounds(0, 1, 3, 1);
        m->KeyDown(Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(TextOf(*m), QStringList({"bc", ""}));
        QCOMPARE(cb->text(), QString("def"));
        // No text on the clipboard: nothing happens.
        cb->setMimeData(new QMimeData);
        m->KeyPress(22);
        QCOMPARE(TextOf(*m), QStringList({"bc", ""}));
    }

    // A middle click: the caret to the clicked cell, the text inserted there, the selection kept apart.
    void pasteAtAClickedCell()
    {
        auto m = MakeMemo({"abc", "def"});
        m->SetSelBounds(0, 0, 2, 0);
        const auto at = [&](int col, int row) { return m->CellRect(col, row).center(); };
        m->PasteAt(at(2, 1).x(), at(2, 1).y(), "x\ny");
        QCOMPARE(TextOf(*m), QStringList({"abc", "dex", "yf"}));
        QCOMPARE(QPoint(m->CaretX(), m->CaretY()), QPoint(1, 2));
        QVERIFY(m->SelectionEmpty());
        QVERIFY(m->Undo());
        QCOMPARE(TextOf(*m), QStringList({"abc", "def"}));
        // Past the line's end the line is filled up to the click, as a caret placed there does.
        m->PasteAt(at(5, 0).x(), at(5, 0).y(), "z");
        QCOMPARE(TextOf(*m), QStringList({"abc  z", "def"}));
        m->SetReadOnly(true);
        m->PasteAt(at(0, 1).x(), at(0, 1).y(), "q");
        QCOMPARE(TextOf(*m), QStringList({"abc  z", "def"}));
        m->SetReadOnly(false);
        m->PasteAt(-5, -5, "q");  // outside the text
        QCOMPARE(TextOf(*m), QStringList({"abc  z", "def"}));
    }

    void readOnly()
    {
        QClipboard* cb = QGuiApplication::clipboard();
        auto m = MakeMemo({"abc"});
        m->SetReadOnly(true);
        m->SetSelBounds(0, 0, 2, 0);
        cb->setText("before");
        int changes = 0;
        m->OnChange = [&](TgwCustomMemo&) { ++changes; };
        Keys(*m, "x\n\b\x19\x7f");
        m->KeyPress(127);
        m->KeyPress(22);
        m->KeyPress(24);
        m->KeyDown(Qt::Key_Insert, Qt::ShiftModifier);
        m->KeyDown(Qt::Key_Delete, Qt::ShiftModifier);
        m->KeyDown(Qt::Key_Z, Qt::ControlModifier);
        m->KeyPress(3);  // key presses do nothing at all
        QCOMPARE(cb->text(), QString("before"));
        QCOMPARE(changes, 0);
        QCOMPARE(TextOf(*m), QStringList({"abc"}));
        m->SetSelBounds(0, 0, 2, 0);
        m->KeyDown(Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(cb->text(), QString("ab"));
        // The caret still moves, and a program may still change the text.
        m->KeyDown(Qt::Key_End, Qt::NoModifier);
        QCOMPARE(m->CaretX(), 3);
        m->SetSelection("!");
        QCOMPARE(TextOf(*m), QStringList({"abc!"}));
    }

    void clearAndAssign()
    {
        auto m = MakeMemo({"a", "b", "c"});
        m->PlaceCaret(1, 2);
        m->KeyPress('x');
        int changes = 0;
        m->OnChange = [&](TgwCustomMemo&) { ++changes; };
        m->Clear();
        QCOMPARE(TextOf(*m), QStringList({""}));
        QCOMPARE(QPoint(m->CaretX(), m->CaretY()), QPoint(0, 0));
        QVERIFY(!m->CanUndo());
        QVERIFY(changes >= 1);

        m->SetLines({"one", "two", "three"});
        m->PlaceCaret(4, 2);
        m->SetLines({});
        QCOMPARE(TextOf(*m), QStringList({""}));
        QCOMPARE(m->CaretY(), 0);
        m->Lines().Assign({"p", "q"});
        QCOMPARE(TextOf(*m), QStringList({"p", "q"}));
        QVERIFY(!m->CanUndo());
    }

    void bufferOperations()
    {
        auto m = MakeMemo();
        QCOMPARE(m->Lines().Add("first"), 0);  // a single empty line is filled
        QCOMPARE(m->Lines().Add("second"), 1);
        m->Lines().Insert(1, "middle");
        m->Lines().Insert(0, "top");
        m->Lines().Insert(m->LineCount(), "end");  // past the last line: appended
        QCOMPARE(TextOf(*m), QStringList({"top", "first", "middle", "second", "end"}));
        m->Lines().Delete(7);
        m->Lines().Delete(-1);
        m->Lines().Delete(1);
        QCOMPARE(TextOf(*m), QStringList({"top", "middle", "second", "end"}));
        m->Lines().SetStrings(2, "2nd");
        QCOMPARE(TextOf(*m), QStringList({"top", "middle", "2nd", "end"}));
        m->Lines().Clear();
        QCOMPARE(TextOf(*m), QStringList({""}));
        // Every one of these is undoable, back to the empty start.
        while (m->Undo()) {
        }
        QCOMPARE(TextOf(*m), QStringList({""}));

        TgwMemoStrings plain;  // without an editor: plain list operations
        QCOMPARE(plain.Count(), 1);
        plain.Add("x");
        plain.Insert(0, "y");
        plain.Delete(1);
        QCOMPARE(plain.ToStringList(), QStringList({"y", "x"}));
        plain.Clear();
        QCOMPARE(plain.ToStringList(), QStringList({""}));
    }

    // The buffer keeps its lines with a gap at the last edit and tracks the longest line: compared
    // with a plain list over random edits in all places.
    void bufferMatchesAPlainList()
    {
        std::mt19937 rng(7);
        TgwMemoStrings buf;
        QStringList ref{""};
        for (int step = 0; step < 3000; ++step) {
            const int n = ref.size();
            const int at = int(rng() % unsigned(n + 1));
            switch (rng() % 4) {
            case 0: {
                QStringList add;
                for (int k = int(rng() % 70); k >= 0; --k)
                    add << QString(int(rng() % 40), QChar('a' + step % 26));
                buf.RawInsert(at, add);
                for (int k = 0; k < add.size(); ++k)
                    ref.insert(at + k, add.at(k));
                break;
            }
            case 1: {
                const int first = std::min(at, n - 1), count = int(rng() % 50);
                const int real = std::min(count, n - 1 - first);  // keep one line
                buf.RawRemove(first, real);
                ref.remove(first, real);
                break;
            }
            default: {
                const int i = std::min(at, n - 1);
                const QString s(int(rng() % 90), QChar('x'));
                buf.RawPut(i, s);
                ref[i] = s;
                break;
            }
            }
            if (step % 100 == 0 || step > 2990) {
                QCOMPARE(buf.ToStringList(), ref);
                qsizetype longest = 0;
                for (const QString& s : ref)
                    longest = std::max(longest, s.size());
                QCOMPARE(buf.MaxLength(), int(longest));
            }
        }
    }

    // A change invalidates the attributes of the lines it touches and, when lines come or go,
    // of every line below; the lines above keep theirs.
    void attributesInvalidation()
    {
        auto m = MakeMemo({"a", "b", "c", "d", "e", "f"});
        auto validity = [&] {
            QString v;
            for (int i = 0; i < m->LineCount(); ++i)
                v += m->LineAttrsValid(i) ? '1' : '0';
            return v;
        };
        auto validateAll = [&] {
            for (int i = 0; i < m->LineCount(); ++i)
                m->SetLineAttrsValid(i, true);
        };
        validateAll();
        m->PlaceCaret(1, 2);
        m->InsertChar('x');
        QCOMPARE(validity(), QString("110111"));
        validateAll();
        m->KeyPress(13);
        QCOMPARE(validity(), QString("1100000"));
        m->SetLineAttrsValid(5, true);
        QCOMPARE(validity(), QString("1100010"));
        validateAll();
        m->PlaceCaret(0, 4);
        m->KeyPress(25);  // a removed line: the ones below it move up, invalid
        QCOMPARE(validity(), QString("111100"));
        validateAll();
        m->SetSelBounds(0, 0, 1, 1);
        m->DeleteSelection();
        QCOMPARE(validity(), QString("00000"));
    }

    void filesLoadAndSave()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("t.ls");
        {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("\xc0\xe1\r\nb\nc\rd\r\n");
        }
        auto m = MakeMemo({"old"});
        m->KeyPress('z');
        int changes = 0;
        m->OnChange = [&](TgwCustomMemo&) { ++changes; };
        m->Lines().LoadFromFile(name);
        QCOMPARE(TextOf(*m), QStringList({QString::fromUtf8("Аб"), "b", "c", "d"}));
        QVERIFY(changes >= 1);
        QVERIFY(!m->CanUndo());  // the loaded text is where undo starts
        m->SaveToFile(name);
        QFile f(name);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("\xc0\xe1\r\nb\r\nc\r\nd\r\n"));
        QVERIFY_THROWS_EXCEPTION(EVentilonError, m->LoadFromFile(dir.filePath("missing.ls")));
        QCOMPARE(TextOf(*m), QStringList({""}));
    }

    // A file is written in the encoding it was read in; what Windows-1251 cannot hold is refused,
    // never written as '?'.
    void filesKeepEveryCharacter()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("u.ls");
        const QByteArray utf8 = QString::fromUtf8("; ✓ 中\r\n").toUtf8();
        {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(utf8);
        }
        auto m = MakeMemo();
        m->LoadFromFile(name);
        QCOMPARE(TextOf(*m), QStringList({QString::fromUtf8("; ✓ 中")}));
        m->SaveToFile(name);
        const auto read = [&] {
            QFile f(name);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QCOMPARE(read(), utf8);
        auto fresh = MakeMemo({"a", QString::fromUtf8("b 中")});
        try {
            fresh->SaveToFile(name);
            QFAIL("a character Windows-1251 cannot hold was written");
        } catch (const EVentilonError& e) {
            QCOMPARE(e.Message(), QString::fromUtf8("Знак «中» в строке 2 нельзя записать в кодировке Windows-1251"));
        }
        QCOMPARE(read(), utf8);
    }

    void fillAndTrimAreNotChanges()
    {
        auto m = MakeMemo({"ab", "cd"});
        int changes = 0;
        m->OnChange = [&](TgwCustomMemo&) { ++changes; };
        Keys(*m, ">>>>v^EH");
        QCOMPARE(changes, 0);
        m->KeyPress('x');
        QCOMPARE(changes, 1);
    }

    // Each change reports the lines it touched, once and before OnChange: the lines of new text
    // and how far the lines after them moved.
    void linesChangeReportsTheTouchedLines_data()
    {
        QTest::addColumn<QPoint>("caret");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QList<int>>("change");  // first, last, moved
        QTest::newRow("typing") << QPoint(1, 2) << "x"
                                << "" << QList<int>{2, 2, 0};
        QTest::newRow("Enter") << QPoint(1, 2) << "\n"
                               << "" << QList<int>{2, 3, 1};
        QTest::newRow("Backspace joining") << QPoint(0, 2) << "\b"
                                           << "" << QList<int>{1, 1, -1};
        QTest::newRow("Delete joining") << QPoint(3, 2) << "\x7f"
                                        << "" << QList<int>{2, 2, -1};
        QTest::newRow("Ctrl+Y") << QPoint(0, 2) << "\x19"
                                << "" << QList<int>{2, 2, -1};
        QTest::newRow("Ctrl+Y of the last line") << QPoint(0, 4) << "\x19"
                                                 << "" << QList<int>{3, 3, -1};
        QTest::newRow("paste of three lines") << QPoint(1, 1) << "\x16"
                                              << "a\nb\nc" << QList<int>{1, 3, 2};
    }
    void linesChangeReportsTheTouchedLines()
    {
        QFETCH(QPoint, caret);
        QFETCH(QString, keys);
        QFETCH(QString, clip);
        QFETCH(QList<int>, change);
        auto m = MakeMemo({"l0", "l1", "l2 ", "l3", "l4"});
        m->PlaceCaret(caret.x(), caret.y());
        QGuiApplication::clipboard()->setText(clip);
        QStringList seen;
        m->OnLinesChange = [&](TgwCustomMemo&, const TLinesChange& c) {
            seen << QString("%1 %2 %3").arg(c.First).arg(c.Last).arg(c.Moved);
        };
        m->OnChange = [&](TgwCustomMemo&) { seen << "change"; };
        if (keys == "\x16")
            m->KeyPress(22);
        else
            Keys(*m, keys);
        QCOMPARE(seen, QStringList({QString("%1 %2 %3").arg(change[0]).arg(change[1]).arg(change[2]), "change"}));
    }

    void linesChangeOfASelectionAndOfAWholeText()
    {
        auto m = MakeMemo({"l0", "l1", "l2", "l3", "l4"});
        QList<QList<int>> seen;
        m->OnLinesChange = [&](TgwCustomMemo&, const TLinesChange& c) { seen << QList<int>{c.First, c.Last, c.Moved}; };
        m->SetSelBounds(1, 1, 1, 3);
        m->DeleteSelection();
        QCOMPARE(seen.takeLast(), (QList<int>{1, 1, -2}));
        QVERIFY(m->Undo());  // the removed text back: one line became three
        QCOMPARE(seen.takeLast(), (QList<int>{1, 3, 2}));
        m->SetLines({"a", "b"});
        QCOMPARE(seen.takeLast(), (QList<int>{0, 1, 0}));
    }
};

VENTILON_TEST(TstEdit)
#include "tst_edit.moc"
