// Designer mode with the real game window: entering it, tests in the game, the hidden scheme
// file key, and the new game that follows closing the designer.
#include "designer/designform.h"
#include "editor/memo.h"
#include "game/mainform.h"
#include "game/statusstrip.h"
#include "platform/codec.h"
#include "platform/dialogs.h"
#include "scheme/logscheme.h"
#include "support/gamefixture.h"
#include "support/testsupport.h"
#include "testmain.h"

#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

using platform::TMsgResult;

namespace {
// Message boxes from a script; a file dialog picks the next scripted name.
using TGameDialogs = testsupport::TPlayerDialogs;

const QString kQuestion =
    QStringLiteral("При переходе в режим конструктора ваш результат не сохранится. Открыть окно конструктора?");

struct TGame : testsupport::TGameWithDesigner<TGameDialogs> {
    bool Labels() const { return static_cast<TgwLogScheme*>(Form->Controls().Polygon)->HasLabels(); }
    bool BoxesShown() const
    {
        for (QWidget* w : Form->Controls().PanelUp->findChildren<QWidget*>())
            if (w->isHidden())
                return false;
        return true;
    }
    int Questions() const
    {
        int n = 0;
        for (const auto& a : Dialogs.Log)
            n += a.Text == kQuestion;
        return n;
    }
};
}  // namespace

class TestDesignMode : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noKeepsTheGame()
    {
        TGame g;
        g.Game().SetScore(700);
        g.Dialogs.Answers = {TMsgResult::No};
        g.Form->Controls().DesgnMI->trigger();
        QCOMPARE(g.Questions(), 1);
        QVERIFY(!g.Design->isVisible());
        QVERIFY(g.Game().ScoreTimer().Enabled());
        QVERIFY(g.Form->Controls().DesgnMI->isEnabled());
        QVERIFY(g.BoxesShown());
        QCOMPARE(g.Game().Score(), 700);
    }

    void closeBoxOfTheQuestionGoesOn_data()
    {
        QTest::addColumn<TMsgResult>("answer");
        QTest::addColumn<bool>("opened");
        QTest::newRow("Да") << TMsgResult::Yes << true;
        QTest::newRow("close box") << TMsgResult::Closed << true;
        QTest::newRow("Нет or Escape") << TMsgResult::No << false;
    }
    void closeBoxOfTheQuestionGoesOn()
    {
        QFETCH(TMsgResult, answer);
        QFETCH(bool, opened);
        TGame g;
        g.Dialogs.Answers = {answer};
        g.Form->Controls().DesgnMI->trigger();
        QCOMPARE(g.Questions(), 1);
        QCOMPARE(g.Design->isVisible(), opened);
        QCOMPARE(g.Game().ScoreTimer().Enabled(), !opened);
    }

    void roundTrip()
    {
        TGame g;
        g.Game().SetScore(640);
        g.Game().SetSpareCrystals(2);
        g.Game().StartLevel(3, false);
        QTest::keyClick(g.Form.get(), Qt::Key_F2);
        QCOMPARE(g.Questions(), 1);
        QVERIFY(g.Design->isVisible());
        QVERIFY(!g.Game().ScoreTimer().Enabled());
        for (QAction* a : {g.Form->Controls().RulesMI, g.Form->Controls().DesgnMI, g.Form->Controls().ToolMI,
                           g.Form->Controls().RecMI, g.Form->Controls().HelpMI})
            QVERIFY(!a->isEnabled());
        QVERIFY(!g.BoxesShown());
        QVERIFY(g.Labels());

        // F2 asks again while the designer is open.
        QTest::keyClick(g.Form.get(), Qt::Key_F2);
        QCOMPARE(g.Questions(), 2);

        // A faulty text: the game's own scheme line is marked in the editor.
        g.Design->Text->SetLines({"s 0 45 a", "r 10", "t", "g nowhere", "t"});
        g.Dialogs.Log.clear();
        g.Design->TestBtnClick();
        QCOMPARE(g.Design->Text->Memo().LineStyle(3), g.Design->ErrorStyle);
        QCOMPARE(g.Dialogs.Log.size(), size_t(1));
        QCOMPARE(g.Dialogs.Log.front().Title, QStringLiteral("Вентилон"));

        // A sound text is played in the game window with the designer still open.
        const QStringList good = {"s 0 45 a", "r 30", "@ n not", "r 10", "t x"};
        g.Design->Text->SetLines(good);
        g.Design->TestBtnClick();
        QCOMPARE(g.Game().SchemeLines(), good);
        QCOMPARE(g.Game().SwitchCount(), 1);
        QVERIFY(g.Game().ClickSwitch(0));
        QCOMPARE(g.Game().Score(), 640);

        // Closing: the unsaved text is asked about, then a new game starts at level 1.
        g.Dialogs.Answers = {TMsgResult::No};
        QVERIFY(g.Design->close());
        QVERIFY(!g.Design->isVisible());
        QCOMPARE(g.Game().Level(), 1);
        QCOMPARE(g.Game().Score(), 1000);
        QCOMPARE(g.Game().SpareCrystals(), 4);
        QVERIFY(g.Game().ScoreTimer().Enabled());
        QVERIFY(g.Form->Controls().DesgnMI->isEnabled());
        QVERIFY(g.BoxesShown());
        QVERIFY(!g.Labels());
        QCOMPARE(g.Game().CrystalLevel(), 0);
    }

    // A scheme of very many gates is refused by the game, which shows its gates meanwhile
    // without overrunning Qt's paint (it once recursed once a gate control, through the stack).
    void manyGatesInTheGame()
    {
        TGame g;
        QTest::keyClick(g.Form.get(), Qt::Key_F2);
        QVERIFY(g.Design->isVisible());
        QStringList lines;
        constexpr int Gates = 200000;
        lines.reserve(5 * Gates);
        for (int i = 0; i < Gates; ++i)
            lines << QStringLiteral("s 0 45 a%1").arg(i) << QStringLiteral("r 30") << QStringLiteral("@ g%1 not").arg(i)
                  << QStringLiteral("r 10") << QStringLiteral("t t%1").arg(i);
        g.Design->Text->SetLines(lines);
        g.Dialogs.Log.clear();
        QTest::keyClick(g.Design->Text, Qt::Key_F9);
        QCOMPARE(g.Dialogs.Log.size(), size_t(1));
        QVERIFY2(g.Dialogs.Log.front().Text.contains(QStringLiteral("Строка 253:")),
                 qPrintable(g.Dialogs.Log.front().Text));
        auto* panel = static_cast<TgwLogScheme*>(g.Form->Controls().Polygon);
        QCOMPARE(panel->LogElementCount(), Gates);
        QVERIFY(!g.Form->grab().isNull());
        QVERIFY(!g.Design->grab().isNull());
    }

    void hiddenKeyPlaysASchemeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("моя.ls"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(platform::ToCp1251(QStringLiteral("s 0 45 вход\r\nr 30\r\n@ n not\r\nr 10\r\nt x\r\n")));
        f.close();

        TGame g;
        g.Game().StartLevel(2, false);
        const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        g.Dialogs.FileNames = {path};
        QTest::keyClick(g.Form.get(), Qt::Key_F3, all);
        QCOMPARE(g.Dialogs.ExecTitles, QStringList({"Загрузить логическую схему"}));
        QCOMPARE(g.Game().SchemeLines(), QStringList({"s 0 45 вход", "r 30", "@ n not", "r 10", "t x"}));
        QCOMPARE(g.Form->windowTitle(), QStringLiteral("Вентилон: моя.ls"));
        QCOMPARE(g.Game().Level(), 2);

        // A faulty file is reported where it is wrong; the scheme shown stays.
        QFile bad(dir.filePath(QStringLiteral("bad.ls")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("s 0 50 s1\r\nt t1\r\ng j3\r\nr 100\r\nt t2\r\n");
        bad.close();
        g.Dialogs.FileNames = {bad.fileName()};
        g.Dialogs.Log.clear();
        QTest::keyClick(g.Form.get(), Qt::Key_F3, all);
        QCOMPARE(g.Dialogs.Log.size(), size_t(1));
        QCOMPARE(g.Dialogs.Log.front().Text,
                 QStringLiteral("Ошибка в схеме 'bad.ls', строка 3: Неизвестный узел 'j3'"));
        QCOMPARE(g.Form->windowTitle(), QStringLiteral("Вентилон: моя.ls"));
        QCOMPARE(g.Game().SchemeLines(), QStringList({"s 0 45 вход", "r 30", "@ n not", "r 10", "t x"}));
        QCOMPARE(g.Game().SwitchCount(), 1);
    }
};

VENTILON_TEST(TestDesignMode)
#include "tst_designmode.moc"
