// A game to come back to: what closing the game window keeps, and the question at the next start.
#include "game/mainform.h"
#include "game/resume.h"
#include "platform/dialogs.h"
#include "support/gamefixture.h"
#include "testmain.h"
#include "windows/finishform.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::TMsgResult;

namespace {

// The top platform holds the crystal while a is off; b's platform is drawn back: switching a on
// drops the crystal past it onto the cushion.
const QStringList kCrashScheme{"s 0 45 a", "r 30", "@ n1 not", "r 80", "t t1", "s 0 200 b", "r 110", "t t2"};

struct TWindow : testsupport::TGameWindow<> {
    std::unique_ptr<TFinishForm> Finish;
    explicit TWindow(std::deque<TMsgResult> answers = {}) : TGameWindow({.Shown = false, .Answers = std::move(answers)})
    {
        Finish = std::make_unique<TFinishForm>(Form.get());
        Form->SetFinishForm(Finish.get());
    }
    int Switch(const QString& name)
    {
        for (int i = 0; i < Game().SwitchCount(); ++i)
            if (Game().Switches(i).Name == name)
                return i;
        return -1;
    }
    // Breaks the crystal on the crash scheme; the finish window, if it comes, answers finish.
    void Crash()
    {
        Game().LoadScheme(kCrashScheme, true);
        Dialogs.ExecResults = {QDialog::Rejected};
        QVERIFY(Game().ClickSwitch(Switch("a")));
        Clock.Advance(10000);
    }
};

std::array<int, 11> Order(const TGameModel& g)
{
    std::array<int, 11> r{};
    for (int n = 1; n <= 10; ++n)
        r[size_t(n)] = g.LevelOrder(n);
    return r;
}

}  // namespace

class TestResume : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { gameresume::Clear(gameresume::FileName()); }
    void cleanup() { gameresume::Clear(gameresume::FileName()); }

    void fileRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("sub/resume.ini");
        const TGameProgress p{7, 321, 1, 3, {0, 1, 2, 3, 6, 4, 5, 10, 8, 7, 9}};
        QString error;
        QVERIFY2(gameresume::Save(path, p, &error), qPrintable(error));
        QCOMPARE(gameresume::Load(path), std::optional<TGameProgress>(p));
        gameresume::Clear(path);
        QVERIFY(!QFile::exists(path));
        QVERIFY(!gameresume::Load(path));
    }

    // A file that does not hold a playable game is not offered.
    void damagedFiles_data()
    {
        QTest::addColumn<QString>("text");
        const QString order = "LevelOrder=1 2 3 4 5 6 7 8 9 10\r\n";
        const QString rest = "Score=500\r\nSpareCrystals=2\r\nHints=0\r\n";
        QTest::newRow("level 0") << "[Game]\r\nLevel=0\r\n" + rest + order;
        QTest::newRow("level 11") << "[Game]\r\nLevel=11\r\n" + rest + order;
        QTest::newRow("score above start")
            << "[Game]\r\nLevel=2\r\nScore=1001\r\nSpareCrystals=2\r\nHints=0\r\n" + order;
        QTest::newRow("five spares") << "[Game]\r\nLevel=2\r\nScore=10\r\nSpareCrystals=5\r\nHints=0\r\n" + order;
        QTest::newRow("no hints key") << "[Game]\r\nLevel=2\r\nScore=10\r\nSpareCrystals=2\r\n" + order;
        QTest::newRow("short order") << "[Game]\r\nLevel=2\r\n" + rest + "LevelOrder=1 2 3 4 5 6 7 8 9\r\n";
        QTest::newRow("level moved out of its group")
            << "[Game]\r\nLevel=2\r\n" + rest + "LevelOrder=1 2 3 7 5 6 4 8 9 10\r\n";
        QTest::newRow("level twice") << "[Game]\r\nLevel=2\r\n" + rest + "LevelOrder=1 2 3 4 4 6 7 8 9 10\r\n";
        QTest::newRow("garbage") << "\x01\x02 not an ini file";
    }
    void damagedFiles()
    {
        QFETCH(QString, text);
        QTemporaryDir dir;
        QFile f(dir.filePath("resume.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toLatin1());
        f.close();
        QVERIFY(!gameresume::Load(f.fileName()));
    }

    void closeAndComeBack()
    {
        std::array<int, 11> order{};
        {
            TWindow w;
            QVERIFY(w.Asked().isEmpty());
            w.Game().StartLevel(4, false);
            w.Game().SetScore(700);
            w.Game().SetSpareCrystals(2);
            w.Game().SetHints(1);
            order = Order(w.Game());
            QVERIFY(w.Form->close());
            QVERIFY(QFile::exists(w.Form->ResumeFile()));
        }
        {
            TWindow w({TMsgResult::Yes});
            QCOMPARE(w.Asked(), QStringList({"Продолжить игру с уровня 4 (счёт 700)?"}));
            QCOMPARE(w.Game().Level(), 4);
            QCOMPARE(w.Game().Score(), 700);
            QCOMPARE(w.Game().SpareCrystals(), 2);
            QCOMPARE(w.Game().Hints(), 1);
            QCOMPARE(Order(w.Game()), order);
            QVERIFY(w.Game().ScoreTimer().Enabled());
            for (int i = 0; i < w.Game().SwitchCount(); ++i)
                QVERIFY(!w.Game().Switches(i).Value);
            // Offered once: the file is gone until this game is closed in its turn.
            QVERIFY(!QFile::exists(w.Form->ResumeFile()));
            w.Game().SetScore(650);
            QVERIFY(w.Form->close());
        }
        {
            TWindow w({TMsgResult::No});
            QCOMPARE(w.Asked(), QStringList({"Продолжить игру с уровня 4 (счёт 650)?"}));
            QCOMPARE(w.Game().Level(), 1);
            QCOMPARE(w.Game().Score(), 999);
            QCOMPARE(w.Game().SpareCrystals(), TGameModel::InitialSpares);
            QCOMPARE(w.Game().Hints(), 0);
        }
        {
            TWindow w;
            QVERIFY(w.Asked().isEmpty());
        }
    }

    void lostGameLeavesNothing()
    {
        {
            TWindow w;
            w.Game().SetSpareCrystals(0);
            w.Crash();
            QCOMPARE(w.Dialogs.ExecTitles.size(), 1);  // the finish window, answered "finish"
            QVERIFY(!w.Form->isVisible());
        }
        QVERIFY(!QFile::exists(gameresume::FileName()));
        TWindow w;
        QVERIFY(w.Asked().isEmpty());
        QCOMPARE(w.Game().Level(), 1);
    }

    void finishedGameLeavesNothing()
    {
        TWindow w;
        w.Game().StartLevel(10, false);
        w.Game().FinishGame();
        QVERIFY(w.Game().GameOver());
        QVERIFY(w.Form->close());
        QVERIFY(!QFile::exists(w.Form->ResumeFile()));
    }

    void designerOpenLeavesNothing()
    {
        TWindow w;
        w.Game().StartLevel(5, false);
        QVERIFY(w.Game().EnterDesignMode());
        QVERIFY(w.Form->close());
        QVERIFY(!QFile::exists(w.Form->ResumeFile()));
    }

    // Closing while the crystal breaks keeps the game as the crash leaves it.
    void closedDuringACrash()
    {
        TWindow w;
        w.Game().SetSpareCrystals(2);
        w.Game().SetScore(800);
        bool closed = false;
        int score = 0;
        w.Game().CrashTimer().OnTimer = [&, inner = w.Game().CrashTimer().OnTimer] {
            if (w.Game().InCrash() && !closed) {
                score = w.Game().Score();
                closed = w.Form->close();
            }
            inner();
        };
        w.Crash();
        QVERIFY(closed);
        const std::optional<TGameProgress> kept = gameresume::Load(w.Form->ResumeFile());
        QVERIFY(kept);
        QCOMPARE(kept->SpareCrystals, 1);
        QCOMPARE(kept->Score, score - TGameModel::CrashPenalty);
    }
};

VENTILON_TEST(TestResume)
#include "tst_resume.moc"
