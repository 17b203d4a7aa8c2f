// The designer's help while writing, through its window: the pen's place in the strip and the
// gutter, the live picture following the text and the caret, and the names' keys.
#include "designer/designassist.h"
#include "designer/designform.h"
#include "designer/designstatus.h"
#include "designer/schemepreview.h"
#include "editor/linenumbers.h"
#include "editor/memo.h"
#include "testmain.h"

#include <QMenu>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

namespace {
const QStringList kScheme = {"s 0 45 a", "r 30", "@ o1 or",   "r 240", "t t1",  "s 0 83 b",
                             "r 310",    "t t2", "s 0 120 c", "r 10",  "# o1 2"};
constexpr int kGateLine = 2;
constexpr int kRouteLine = 10;

struct TFixture {
    TDesignForm Form;
    TgwCustomMemo& Memo() { return Form.Text->Memo(); }
    QStringList Lines() { return Form.Text->Lines().ToStringList(); }
    explicit TFixture(const QStringList& lines = kScheme)
    {
        Form.show();
        Form.Text->SetLines(lines);
        Form.Preview->TranslateNow();
        Form.Text->setFocus();
    }
    void Caret(int column, int line)
    {
        Memo().PlaceCaret(column, line);
        Memo().CollapseSelection();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(Form.Text, key, mods); }
};
}  // namespace

class TestDesignAssist : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void penPlaceInTheStrip_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        const QString at = QStringLiteral("Перо после строки: x = %1, y = %2; ");
        QTest::newRow("open chain") << 1 << at.arg(30).arg(45) + "до механизмов (x = 345) ещё 315 вправо";
        QTest::newRow("after a gate") << kGateLine << at.arg(70).arg(58) + "цепи нет: здесь начнётся следующая";
        QTest::newRow("at the mechanisms") << 4 << at.arg(345).arg(58) + "терминал у механизмов (x = 345)";
        QTest::newRow("short of them") << 7
                                       << at.arg(310).arg(83) + "терминал не доходит до механизмов (x = 345) на 35";
    }
    void penPlaceInTheStrip()
    {
        QFETCH(int, line);
        QFETCH(QString, text);
        TFixture f({"s 0 45 a", "r 30", "@ o1 or", "r 275", "t t1", "s 0 83 b", "r 310", "t t2"});
        f.Caret(0, line);
        QCOMPARE(f.Form.Status->PenText(), text);
        QCOMPARE(f.Form.Preview->MarkedLine(), line);
    }

    void penPlacesInTheGutterOnDemand()
    {
        TFixture f;
        TgwMemo& memo = *f.Form.Text;
        const int numbers = linenumbers::GutterWidthFor(memo);
        QCOMPARE(memo.GutterWidth(), numbers);
        const int textWidth = f.Form.Splitter->sizes().at(0);
        f.Key(Qt::Key_P, Qt::ControlModifier);
        // The text side widens by what the gutter took.
        QCOMPARE(f.Form.Splitter->sizes().at(0), textWidth + memo.GutterWidth() - numbers);
        QVERIFY(f.Form.Assist->PenGutter());
        QVERIFY(f.Form.PenBtn->isChecked());
        QVERIFY(memo.GutterWidth() > numbers + 8 * memo.Memo().CharWidth());
        QCOMPARE(f.Lines(), kScheme);  // the key typed nothing
        QCOMPARE(TDesignAssist::PenGutterText(f.Form.Preview->Shot()->Pens[6], "r 310"), QStringLiteral("310,83 +35"));
        QCOMPARE(TDesignAssist::PenGutterText(f.Form.Preview->Shot()->Pens[4], "t t1"), QStringLiteral("310,58 +35"));
        // The places are drawn right of the numbers.
        const QImage shot = memo.grab().toImage();
        bool inked = false;
        for (int y = 2; y < 2 + memo.Memo().LineHeight(); ++y)
            for (int x = numbers; x < memo.GutterWidth() - 2; ++x)
                inked = inked || qGray(shot.pixel(x, y)) < 160;
        QVERIFY(inked);
        f.Form.PenBtn->click();
        QVERIFY(!f.Form.Assist->PenGutter());
        QCOMPARE(memo.GutterWidth(), numbers);
        QCOMPARE(f.Form.Splitter->sizes().at(0), textWidth);
    }

    // The picture stands beside the text; a window too narrow for both keeps the text readable.
    void pictureBesideTheText()
    {
        {
            TDesignForm form;
            form.show();
            QVERIFY(form.Splitter->sizes().at(1) >= 350);
            QVERIFY(form.Splitter->sizes().at(0) >= 200);
        }
        TDesignForm narrow;
        narrow.resize(300, 400);
        narrow.show();
        QCOMPARE(narrow.Splitter->sizes().at(1), 0);
    }

    void typingRedrawsThePictureAfterAPause()
    {
        TFixture f({""});
        QTest::keyClicks(f.Form.Text, QStringLiteral("s 0 45 a"));
        QVERIFY(f.Form.Preview->Busy());
        // No place of the text before the change is shown for the text after it.
        QVERIFY(!f.Form.Preview->ShotCurrent());
        QCOMPARE(f.Form.Status->PenText(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!f.Form.Preview->Busy(), 5000);
        QCOMPARE(f.Form.Status->PenText(),
                 QStringLiteral("Перо после строки: x = 0, y = 45; до механизмов (x = 345) ещё 345 вправо"));
    }

    void clickInThePicturePutsTheCaretOnItsLine()
    {
        TFixture f;
        f.Caret(0, 0);
        QTest::mouseClick(f.Form.Preview->Canvas, Qt::LeftButton, {}, QPoint(200, 57));
        QCOMPARE(f.Memo().CaretY(), 3);
        QTest::mouseClick(f.Form.Preview->Canvas, Qt::LeftButton, {}, QPoint(50, 60));
        QCOMPARE(f.Memo().CaretY(), kGateLine);
        f.Key(Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(f.Memo().CaretY(), 3);
    }

    void goToTheDefinitionAndBack()
    {
        TFixture f;
        f.Caret(3, kRouteLine);
        f.Key(Qt::Key_F12);
        QCOMPARE(f.Memo().CaretY(), kGateLine);
        QCOMPARE(f.Memo().CaretX(), 2);
        f.Key(Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(f.Memo().CaretY(), kRouteLine);
        QCOMPARE(f.Memo().CaretX(), 3);
        // Ctrl+click on the name does the same.
        const QRect cell = f.Memo().CellRect(3 - f.Memo().LeftCol(), kRouteLine - f.Memo().TopLine());
        QTest::mouseClick(f.Form.Text, Qt::LeftButton, Qt::ControlModifier, cell.center());
        QCOMPARE(f.Memo().CaretY(), kGateLine);
        // Nothing to go back to stays put; a name nowhere defined says so.
        f.Key(Qt::Key_Left, Qt::AltModifier);
        f.Key(Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(f.Memo().CaretY(), kRouteLine);
        f.Form.Text->SetLines({"# zz"});
        f.Caret(2, 0);
        f.Key(Qt::Key_F12);
        QCOMPARE(f.Memo().CaretY(), 0);
        QCOMPARE(f.Form.Status->PenText(), QStringLiteral("Элемент 'zz' нигде не задан"));
        QCOMPARE(f.Lines(), QStringList{"# zz"});
    }

    void findEveryUse()
    {
        TFixture f;
        f.Caret(3, kGateLine);
        f.Key(Qt::Key_F12, Qt::ShiftModifier);
        QMenu* menu = f.Form.Assist->UsesMenu;
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 2000);
        QStringList items;
        for (QAction* a : menu->actions())
            items << a->text();
        QCOMPARE(items, (QStringList{"Строка 3: @ o1 or", "Строка 11: # o1 2"}));
        menu->actions().at(1)->trigger();
        menu->hide();
        QCOMPARE(f.Memo().CaretY(), kRouteLine);
        QCOMPARE(f.Memo().CaretX(), 2);
    }

    void completeNamesDefinedSoFar()
    {
        TFixture f({"s 0 45 a", "@ and1 and", "@ Alt not", "j jx", "# a", "g ", "$ q"});
        f.Caret(3, 4);
        f.Key(Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(f.Memo().Line(4), QStringLiteral("# a"));  // two names fit: a list, no blank typed
        QMenu* menu = f.Form.Assist->CompletionMenu;
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 2000);
        QCOMPARE(menu->actions().size(), 2);
        menu->actions().at(1)->trigger();
        menu->hide();
        QCOMPARE(f.Memo().Line(4), QStringLiteral("# Alt"));
        // One name fits: it is put in at once.
        f.Caret(2, 5);
        f.Key(Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(f.Memo().Line(5), QStringLiteral("g jx"));
        // None fits: nothing changes.
        f.Caret(3, 6);
        f.Key(Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(f.Memo().Line(6), QStringLiteral("$ q"));
    }
};

VENTILON_TEST(TestDesignAssist)
#include "tst_designassist.moc"
