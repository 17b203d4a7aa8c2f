// The editor's undo records and list: merging, limits, notification, and exact undo and redo.
#include "testmain.h"
#include "tst_memo_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <random>

namespace {

QStringList TrimmedList(QStringList lines)
{
    for (QString& s : lines)
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
    return lines;
}

int UndoAll(TgwCustomMemo& m)
{
    int n = 0;
    while (m.Undo())
        ++n;
    return n;
}

}  // namespace

class TstUndo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void merging()
    {
        auto m = MakeMemo({"0123456789"});
        TgwUndoList& list = m->UndoList();
        m->PlaceCaret(2, 0);
        Keys(*m, "abc");
        QCOMPARE(list.Count(), 1);
        QCOMPARE(list.Items(0).Text, QString("abc"));
        QVERIFY(dynamic_cast<TInsertCharUndo*>(&list.Items(0)));
        // Enter and Tab at the advancing caret belong to the run.
        m->SetTabSize(4);
        Keys(*m, "\n\t");
        QCOMPARE(list.Count(), 1);
        QCOMPARE(list.Items(0).Text, QString("abc\r    "));
        // Typing elsewhere starts a new record.
        m->PlaceCaret(0, 0);
        Keys(*m, "x");
        QCOMPARE(list.Count(), 2);

        auto d = MakeMemo({"abcdefgh"});
        TgwUndoList& dl = d->UndoList();
        d->PlaceCaret(1, 0);
        Keys(*d, "\x7f\x7f\x7f");
        QCOMPARE(dl.Count(), 1);
        QCOMPARE(dl.Items(0).Text, QString("dcb"));  // the newest in front
        Keys(*d, "\b");
        QCOMPARE(dl.Count(), 2);
        d->PlaceCaret(4, 0);
        Keys(*d, "\b\b");
        QCOMPARE(dl.Count(), 3);
        QCOMPARE(dl.Items(0).Text, QString("gh"));  // a Backspace run reads in line order
        QVERIFY(static_cast<TDeleteCharUndo&>(dl.Items(0)).ByBackspace);
    }

    void limit()
    {
        auto m = MakeMemo({""});
        for (int i = 0; i < 101; ++i) {
            m->PlaceCaret(0, 0);
            m->InsertChar(QChar('a' + i % 26));
        }
        QCOMPARE(m->UndoList().Count(), 100);
        QCOMPARE(m->UndoList().Items(99).Text, QString("b"));  // the oldest went
        // Merging drops nothing.
        Keys(*m, "zzz");
        QCOMPARE(m->UndoList().Count(), 100);
        QCOMPARE(m->UndoList().Items(99).Text, QString("b"));
    }

    void undoLimit_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("kept");
        QTest::newRow("0 stores 1") << 0 << 1 << 0;
        QTest::newRow("500 stores 100, the current value") << 500 << 100 << 3;
        QTest::newRow("the same value keeps the records") << 100 << 100 << 3;
        QTest::newRow("another value clears them") << 50 << 50 << 0;
    }
    void undoLimit()
    {
        QFETCH(int, value);
        auto m = MakeMemo({"abc"});
        for (int i = 0; i < 3; ++i) {
            m->PlaceCaret(0, 0);
            m->InsertChar('x');
        }
        m->SetUndoLimit(value);
        QTEST(m->UndoList().Limit(), "limit");
        QTEST(m->UndoList().Count(), "kept");
        QCOMPARE(m->UndoLimit(), std::clamp(value, 1, 100));
        for (int i = 0; i < 120; ++i) {
            m->PlaceCaret(0, 0);
            m->InsertChar('y');
        }
        QTEST(m->UndoList().Count(), "limit");
    }

    void listLimitRules()
    {
        TgwUndoList list;
        list.SetLimit(0);
        QCOMPARE(list.Limit(), 10);
        list.SetLimit(1000);
        QCOMPARE(list.Limit(), 100);
        list.Locked = true;
        QCOMPARE(list.Add(std::make_unique<TPasteUndo>(0, 0, 1, 0, "x")), -1);
        QCOMPARE(list.Count(), 0);
        list.Locked = false;
        QCOMPARE(list.Add(std::make_unique<TPasteUndo>(0, 0, 1, 0, "x")), 0);
        QCOMPARE(list.Add(std::make_unique<TPasteUndo>(1, 0, 2, 0, "y")), 0);  // pastes never merge
        QCOMPARE(list.Count(), 2);
    }

    void notification()
    {
        auto m = MakeMemo({"abc"});
        QList<QPair<bool, bool>> seen;
        m->OnUndoChange = [&](TgwCustomMemo&, bool u, bool r) { seen.append({u, r}); };
        Keys(*m, "x");
        QCOMPARE(seen, (QList<QPair<bool, bool>>{{true, false}}));
        Keys(*m, "y");  // merged: no notice
        QCOMPARE(seen.size(), 1);
        m->Undo();
        QCOMPARE(seen.last(), (QPair<bool, bool>(false, true)));
        m->Redo();
        QCOMPARE(seen.last(), (QPair<bool, bool>(true, false)));
        m->Clear();
        QCOMPARE(seen.last(), (QPair<bool, bool>(false, false)));
    }

    void typingAfterUndoStartsANewRecord()
    {
        auto m = MakeMemo({""});
        Keys(*m, "ab");
        QVERIFY(m->Undo());
        QCOMPARE(TextOf(*m), QStringList({""}));
        // The caret comes to where the undone run ended; typing there must not join that run.
        m->PlaceCaret(2, 0);
        Keys(*m, "c");
        QCOMPARE(m->UndoList().Count(), 1);
        QCOMPARE(m->UndoList().UndoneCount(), 0);
        QCOMPARE(m->UndoList().Items(0).Text, QString("c"));
        QVERIFY(!m->CanRedo());
        QVERIFY(m->Undo());
        QCOMPARE(Trimmed(*m), QStringList({""}));
        QVERIFY(m->Redo());
        QCOMPARE(TextOf(*m), QStringList({"  c"}));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QPoint>("caret");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("edited");
        QTest::newRow("typing and Enter in indented text") << QStringList{"    abcd"} << QPoint(6, 0) << "xy\nz\n"
                                                           << QStringList{"    abxy", "    z", "    cd"};
        QTest::newRow("Enter after the blanks between words") << QStringList{"ab  cd"} << QPoint(4, 0) << "\n"
                                                              << QStringList{"ab", "cd"};
        QTest::newRow("Enter inside the indentation") << QStringList{"    abcd"} << QPoint(2, 0) << "\n\n"
                                                      << QStringList{"", "", "  abcd"};
        // The caret starts on line 0; line 1 keeps its trailing blanks until the caret visits it.
        QTest::newRow("Backspace joins onto trailing blanks")
            << QStringList{"x", "ab  ", "  cd"} << QPoint(0, 2) << "\b\b" << QStringList{"x", "ab   cd"};
        QTest::newRow("Delete run") << QStringList{"abcdef"} << QPoint(1, 0) << "\x7f\x7f\x7f" << QStringList{"aef"};
        QTest::newRow("Delete joins indented lines")
            << QStringList{"x", "ab   ", "  cd", "ef"} << QPoint(2, 1) << "\x7f\x7f" << QStringList{"x", "ab cd", "ef"};
        QTest::newRow("Ctrl+Y down to the only line")
            << QStringList{"one", "two"} << QPoint(1, 1) << "\x19\x19\x19" << QStringList{""};
        QTest::newRow("Ctrl+Y in the middle")
            << QStringList{"a", "b", "c"} << QPoint(0, 1) << "\x19" << QStringList{"a", "c"};
        QTest::newRow("Tab and typing beyond the end")
            << QStringList{"x"} << QPoint(5, 0) << "\tq" << QStringList{"x       q"};
        QTest::newRow("a mixture") << QStringList{"a b", "c", "  d"} << QPoint(1, 0) << "\x7f\n\b>\x19v\t\n"
                                   << QStringList{"c", "", "    d"};
        // A CR that the program put into a line is a character there, not a line break.
        QTest::newRow("Backspace over a CR in the line")
            << QStringList{"a\rb"} << QPoint(2, 0) << "\b" << QStringList{"ab"};
        QTest::newRow("Delete of a CR, then a join")
            << QStringList{"a\r", "b"} << QPoint(1, 0) << "\x7f\x7f" << QStringList{"ab"};
        QTest::newRow("Ctrl+Y of a line holding a CR")
            << QStringList{"x", "a\rb", "y"} << QPoint(0, 1) << "\x19" << QStringList{"x", "y"};
    }
    void roundTrip()
    {
        QFETCH(QStringList, lines);
        QFETCH(QPoint, caret);
        QFETCH(QString, keys);
        auto m = MakeMemo(lines);
        m->PlaceCaret(caret.x(), caret.y());
        Keys(*m, keys);
        QTEST(Trimmed(*m), "edited");
        const QStringList edited = Trimmed(*m);
        const int n = UndoAll(*m);
        QCOMPARE(Trimmed(*m), TrimmedList(lines));
        for (int i = 0; i < n; ++i)
            QVERIFY(m->Redo());
        QCOMPARE(Trimmed(*m), edited);
        QVERIFY(!m->CanRedo());
    }

    void blockRecordsRoundTrip()
    {
        QGuiApplication::clipboard()->setText("P\nQ\r\nR");
        auto m = MakeMemo({"alpha", "beta", "gamma"});
        m->SetSelBounds(2, 0, 3, 2);
        m->KeyPress(22);  // the selection is deleted, then the text goes in: two records
        QCOMPARE(TextOf(*m), QStringList({"alP", "Q", "Rma"}));
        m->SetSelBounds(1, 1, 0, 0);
        m->KeyPress(24);
        QCOMPARE(TextOf(*m), QStringList({"", "Rma"}));
        m->Lines().Add("tail");
        m->Lines().Insert(1, "ins");
        const QStringList edited = TextOf(*m);
        QCOMPARE(edited, QStringList({"", "ins", "Rma", "tail"}));
        const int n = UndoAll(*m);
        QCOMPARE(n, 5);
        QCOMPARE(TextOf(*m), QStringList({"alpha", "beta", "gamma"}));
        for (int i = 0; i < n; ++i)
            m->Redo();
        QCOMPARE(TextOf(*m), edited);
    }

    // Long random edit sequences: the text always has a line, the caret stands on one, and undoing
    // everything gives back the start while redoing it all gives back the edited text.
    void randomEditSequences_data()
    {
        QTest::addColumn<unsigned>("seed");
        for (unsigned s = 1; s <= 40; ++s)
            QTest::newRow(qPrintable(QString("seed %1").arg(s))) << s;
    }
    void randomEditSequences()
    {
        QFETCH(unsigned, seed);
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        const QStringList start{"#inputs a b", "    @and x a b", "", "  tail  end", "last"};
        const QStringList startTrimmed{"#inputs a b", "    @and x a b", "", "  tail  end", "last"};
        auto m = MakeMemo(start);
        QClipboard* cb = QGuiApplication::clipboard();
        const QString typed = QString::fromUtf8("ab c.Ж_ ");
        const QStringList clips{"", "one", "x\ny", "p\r\n\r\n  q", "\r", "tail\r\n"};
        for (int step = 0; step < 400 && m->UndoList().Count() < 95; ++step) {
            const int op = pick(24);
            const Qt::KeyboardModifiers mods = (pick(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier) |
                                               (pick(4) == 0 ? Qt::ControlModifier : Qt::NoModifier);
            switch (op) {
            case 0:
            case 1:
            case 2:
            case 3: m->KeyPress(typed.at(pick(typed.size())).unicode()); break;
            case 4: m->KeyPress(9); break;
            case 5:
                m->SetAutoIndent(pick(2));
                m->KeyPress(13);
                break;
            case 6: m->KeyPress(8); break;
            case 7: m->KeyDown(Qt::Key_Delete, Qt::NoModifier); break;
            case 8: m->KeyPress(127); break;
            case 9: m->KeyPress(25); break;
            case 10: m->KeyDown(Qt::Key_Left, mods); break;
            case 11: m->KeyDown(Qt::Key_Right, mods); break;
            case 12: m->KeyDown(Qt::Key_Up, mods); break;
            case 13: m->KeyDown(Qt::Key_Down, mods); break;
            case 14: m->KeyDown(pick(2) ? Qt::Key_Home : Qt::Key_End, mods); break;
            case 15: m->KeyDown(pick(2) ? Qt::Key_PageUp : Qt::Key_PageDown, mods); break;
            case 16: {
                const int x = 4 + pick(12) * 8 + 1, y = 2 + pick(8) * 16 + 1;
                m->MouseDownText(x, y, mods & Qt::ShiftModifier);
                m->MouseUpText(Qt::LeftButton, x, y);
                break;
            }
            case 17:
                cb->setText(clips.at(pick(clips.size())));
                m->KeyPress(22);
                break;
            case 18: m->KeyPress(24); break;
            case 19: m->SetDelErase(pick(2)); break;
            case 20:
            case 21: m->Undo(); break;
            case 22: m->Redo(); break;
            case 23: m->SetTabSize(1 + pick(4)); break;
            }
            QVERIFY2(m->LineCount() >= 1, qPrintable(QString("step %1").arg(step)));
            QVERIFY2(m->CaretY() >= 0 && m->CaretY() < m->LineCount(), qPrintable(QString("step %1").arg(step)));
            QVERIFY(m->CaretX() >= 0);
            QVERIFY(m->SelStartY() < m->LineCount() && m->SelEndY() < m->LineCount());
        }
        const QStringList edited = Trimmed(*m);
        const int undone = m->UndoList().UndoneCount();
        const int n = UndoAll(*m);
        QCOMPARE(n, m->UndoList().Count() - undone);
        QCOMPARE(Trimmed(*m), startTrimmed);
        for (int i = 0; i < n; ++i)
            QVERIFY(m->Redo());
        QCOMPARE(Trimmed(*m), edited);
        QCOMPARE(m->UndoList().UndoneCount(), undone);
    }
};

VENTILON_TEST(TstUndo)
#include "tst_undo.moc"
