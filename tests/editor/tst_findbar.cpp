// The find bar on a shown editor: next, previous, around the end, match case, the keys of the bar.
#include "testmain.h"

#include "editor/findbar.h"
#include "editor/memo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QStringList kText = {"s 0 45 Вход", "r 30", "@ n not", "вход r 10", "t x ; ВХОД"};

struct Shown {
    QWidget window;
    TgwMemo* memo;
    TgwFindBar* bar;
    Shown()
    {
        auto* layout = new QVBoxLayout(&window);
        memo = new TgwMemo(&window);
        bar = new TgwFindBar(*memo, &window);
        layout->addWidget(memo, 1);
        layout->addWidget(bar);
        memo->SetLines(kText);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        memo->setFocus();
    }
    TgwCustomMemo& m() { return memo->Memo(); }
    // The selection as "x1 y1 x2 y2", the caret after it.
    QString Sel()
    {
        int x1, y1, x2, y2;
        m().OrderedSelection(x1, y1, x2, y2);
        return QString("%1 %2 %3 %4 | %5 %6").arg(x1).arg(y1).arg(x2).arg(y2).arg(m().CaretX()).arg(m().CaretY());
    }
};

}  // namespace

class TstFindBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void findFromAPoint_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QPoint>("found");  // (-1, -1): none
        QTest::newRow("forward, a match may start at the point")
            << "r" << QPoint(0, 1) << true << false << QPoint(0, 1);
        QTest::newRow("forward, on the same line") << "Вход" << QPoint(0, 3) << true << false << QPoint(0, 3);
        QTest::newRow("forward, letter case ignored") << "вход" << QPoint(1, 3) << true << false << QPoint(6, 4);
        QTest::newRow("forward, around the end") << "вход" << QPoint(7, 4) << true << false << QPoint(7, 0);
        QTest::newRow("forward, case kept") << "вход" << QPoint(1, 3) << true << true << QPoint(0, 3);
        QTest::newRow("back, before the point") << "вход" << QPoint(6, 4) << false << false << QPoint(0, 3);
        QTest::newRow("back, around the start") << "вход" << QPoint(7, 0) << false << false << QPoint(6, 4);
        QTest::newRow("back, case kept") << "Вход" << QPoint(0, 3) << false << true << QPoint(7, 0);
        QTest::newRow("the only match, from itself") << "not" << QPoint(5, 2) << true << false << QPoint(4, 2);
        QTest::newRow("nowhere") << "and" << QPoint(0, 0) << true << false << QPoint(-1, -1);
        QTest::newRow("empty text") << "" << QPoint(0, 0) << true << false << QPoint(-1, -1);
        QTest::newRow("beyond the end of a line") << "t" << QPoint(40, 3) << true << false << QPoint(0, 4);
    }
    void findFromAPoint()
    {
        QFETCH(QString, what);
        QFETCH(QPoint, from);
        QFETCH(bool, forward);
        QFETCH(bool, matchCase);
        QFETCH(QPoint, found);
        TgwCustomMemo m;
        m.SetLines(kText);
        const auto at = memofind::Find(m, what, from, forward, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
        QCOMPARE(at.value_or(QPoint(-1, -1)), found);
    }

    void keysOfTheBar()
    {
        Shown s;
        s.m().PlaceCaret(2, 1);
        s.bar->Open();
        QVERIFY(s.bar->isVisible());
        QVERIFY(s.bar->TextEdit()->hasFocus());
        s.bar->TextEdit()->insert("вход");
        QTest::keyClick(s.bar->TextEdit(), Qt::Key_Return);
        QCOMPARE(s.Sel(), QString("0 3 4 3 | 4 3"));
        QTest::keyClick(s.bar->TextEdit(), Qt::Key_Enter);
        QCOMPARE(s.Sel(), QString("6 4 10 4 | 10 4"));
        QTest::keyClick(s.bar->TextEdit(), Qt::Key_Return);  // around the end
        QCOMPARE(s.Sel(), QString("7 0 11 0 | 11 0"));
        QTest::keyClick(s.bar->TextEdit(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(s.Sel(), QString("6 4 10 4 | 10 4"));
        QVERIFY(s.bar->Notice().isEmpty());
        QVERIFY(s.bar->TextEdit()->hasFocus());  // the bar keeps the focus for the next Enter

        // Match case: only the line that writes it so.
        s.bar->MatchCase()->setChecked(true);
        QTest::keyClick(s.bar->TextEdit(), Qt::Key_Return);
        QCOMPARE(s.Sel(), QString("0 3 4 3 | 4 3"));
        QTest::keyClick(s.bar->TextEdit(), Qt::Key_Return);
        QCOMPARE(s.Sel(), QString("0 3 4 3 | 4 3"));  // the only one

        // Not found: said so, the selection stays.
        s.bar->TextEdit()->setText("нет такого");
        QTest::keyClick(s.bar->TextEdit(), Qt::Key_Return);
        QCOMPARE(s.bar->Notice(), QString("Не найдено"));
        QCOMPARE(s.Sel(), QString("0 3 4 3 | 4 3"));
        QVERIFY(s.bar->TextEdit()->text() == "нет такого");

        // Escape closes the bar and gives the editor the focus; the text is untouched.
        QTest::keyClick(s.bar->TextEdit(), Qt::Key_Escape);
        QVERIFY(!s.bar->isVisible());
        QVERIFY(s.memo->hasFocus());
        QCOMPARE(s.m().Lines().ToStringList(), kText);
    }

    void buttonsAndTheSelectionAsText()
    {
        Shown s;
        // A selection within one line is what the bar looks for.
        s.m().SetSelBounds(4, 2, 7, 2);
        s.bar->Open();
        QCOMPARE(s.bar->TextEdit()->text(), QString("not"));
        QCOMPARE(s.bar->TextEdit()->selectedText(), QString("not"));
        s.bar->TextEdit()->setText("r");
        QTest::mouseClick(s.bar->NextBtn(), Qt::LeftButton);  // on from the selection's end
        QCOMPARE(s.Sel(), QString("5 3 6 3 | 6 3"));
        QTest::mouseClick(s.bar->NextBtn(), Qt::LeftButton);
        QCOMPARE(s.Sel(), QString("0 1 1 1 | 1 1"));
        QTest::mouseClick(s.bar->PreviousBtn(), Qt::LeftButton);
        QCOMPARE(s.Sel(), QString("5 3 6 3 | 6 3"));
        // A selection over several lines is not taken as the text.
        s.m().SetSelBounds(0, 0, 2, 1);
        s.bar->Open();
        QCOMPARE(s.bar->TextEdit()->text(), QString("r"));
    }
};

VENTILON_TEST(TstFindBar)
#include "tst_findbar.moc"
