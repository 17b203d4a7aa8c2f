// A game to come back to: what closing the game window keeps, and the question at the next start.
#include "game/mainform.h"
#include "game/resume.h"
#include "platform/dialogs.h"
#include "support/gamefixture.h"
#include "platform/recordstore.h"
#include "platform/syserror.h"
#include "platform/userfolder.h"
#include "testmain.h"
#include "windows/finishform.h"
#include "writefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

using platform::TMsgResult;

namespace {

// The top platform holds the crystal while a is off; b's platform is drawn back: switching a on
// drops the crystal past it onto the cushion.
const QStringList kCrashScheme{"s 0 45 a", "r 30", "@ n1 not", "r 80", "t t1", "s 0 200 b", "r 110", "t t2"};

struct TWindow : testsupport::TGameWindow<> {
    std::unique_ptr<TFinishForm> Finish;
    explicit TWindow(std::deque<TMsgResult> answers = {})
        : TGameWindow({.Shown = false, .Answers = std::move(answers), .KeepResume = true})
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

void WriteText(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QByteArray kKeptLevel5 = "[Game]\r\nLevel=5\r\nScore=500\r\nSpareCrystals=2\r\nHints=0\r\n"
                               "LevelOrder=1 2 3 4 5 6 7 8 9 10\r\n";
const QByteArray kKeptLevel7 = "[Game]\r\nLevel=7\r\nScore=300\r\nSpareCrystals=1\r\nHints=2\r\n"
                               "LevelOrder=1 2 3 4 5 6 7 8 9 10\r\n";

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
        QTest::newRow("hints at the 32-bit limit")
            << "[Game]\r\nLevel=2\r\nScore=10\r\nSpareCrystals=2\r\nHints=2147483647\r\n" + order;
        QTest::newRow("hints past the count's end")
            << "[Game]\r\nLevel=2\r\nScore=10\r\nSpareCrystals=2\r\nHints=1000001\r\n" + order;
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
            // The level that began holds the file until the next level, crystal or close.
            QCOMPARE(gameresume::Load(w.Form->ResumeFile())->Level, 4);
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

    // Hints are counted up to a limit the file can take back, never past the int's range.
    void hintCountStopsAtItsLimit()
    {
        TWindow w;
        w.Game().SetHints(TGameModel::MaxHints - 1);
        w.Game().UseHint();
        w.Game().UseHint();
        QCOMPARE(w.Game().Hints(), TGameModel::MaxHints);
        w.Game().SetHints(std::numeric_limits<int>::max());
        QCOMPARE(w.Game().Hints(), TGameModel::MaxHints);
        w.Game().StartLevel(3, false);
        QCOMPARE(gameresume::Load(w.Form->ResumeFile())->Hints, TGameModel::MaxHints);
    }

    // A kill leaves what the last level start or the last crystal lost kept; a new game's first
    // level with nothing lost keeps nothing.
    void killedGameIsOfferedFromItsLastLevelStart()
    {
        int score = 0;
        {
            TWindow w;
            w.Game().StartLevel(1, false);
            QVERIFY(!QFile::exists(w.Form->ResumeFile()));
            w.Game().SetScore(640);
            w.Game().SetSpareCrystals(3);
            w.Game().StartLevel(6, false);
            w.Game().SetScore(600);  // time passes: not kept until something happens
        }
        {
            TWindow w({TMsgResult::Yes});
            QCOMPARE(w.Asked(), QStringList({"Продолжить игру с уровня 6 (счёт 640)?"}));
            QCOMPARE(w.Game().SpareCrystals(), 3);
            w.Game().SetScore(500);
            w.Crash();
            // Kept as the crash began: the crystal and the penalty are gone, whatever follows.
            const std::optional<TGameProgress> kept = gameresume::Load(w.Form->ResumeFile());
            QVERIFY(kept);
            QCOMPARE(kept->Level, 6);
            QCOMPARE(kept->SpareCrystals, 2);
            QVERIFY2(kept->Score <= 300 && kept->Score >= 299, qPrintable(QString::number(kept->Score)));
            score = kept->Score;
        }
        {
            TWindow w({TMsgResult::Yes});
            QCOMPARE(w.Asked(), QStringList({QString("Продолжить игру с уровня 6 (счёт %1)?").arg(score)}));
            QCOMPARE(w.Game().SpareCrystals(), 2);
        }
    }

    // A write that fails as the window closes is reported with its reason while the window is
    // still there; the file kept at the level's start stays whole whatever the player answers.
    void failedWriteAtCloseAsksAndKeepsTheOldFile()
    {
        TWindow w;
        w.Game().StartLevel(5, false);
        const QByteArray old = ReadBytes(w.Form->ResumeFile());
        QVERIFY(!old.isEmpty());
        w.Game().SetScore(321);
        w.Dialogs.Answers = {TMsgResult::No, TMsgResult::Yes};
        bool first = true, second = true;
        {
            const writefaults::TFileSizeLimit limit(8);
            first = w.Form->close();
            second = w.Form->close();
        }
        QVERIFY(!first);
        QVERIFY(second);
        const QString expected = "Не удалось сохранить игру в файл '" + w.Form->ResumeFile() + "' (" +
                                 platform::SystemErrorText(EFBIG) + "). Закрыть окно без неё?";
        QCOMPARE(w.Asked(), QStringList({expected, expected}));
        QCOMPARE(w.Dialogs.Log[0].Kind, platform::TMsgKind::Error);
        QCOMPARE(ReadBytes(w.Form->ResumeFile()), old);
    }

    // One folder whatever the program's name or language: the files of one language are found
    // in the other.
    void fileIsInTheOneUserFolder()
    {
        const QString name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName("Вентилон");
        const QString russian = gameresume::FileName();
        QCoreApplication::setApplicationName("Ventilon");
        const QString english = gameresume::FileName();
        QCoreApplication::setApplicationName(name);
        QCOMPARE(russian, english);
        QCOMPARE(russian, platform::UserFolder() + "/resume.ini");
        QCOMPARE(platform::TRecordStore().Folder(), platform::UserFolder());
    }

    // The file an earlier version kept under the translated title moves to the one folder.
    void oldFileMoves_data()
    {
        QTest::addColumn<QByteArray>("russian");  // resume.ini under "Вентилон", empty for none
        QTest::addColumn<QByteArray>("english");
        QTest::addColumn<bool>("englishNewer");
        QTest::addColumn<QByteArray>("present");  // already in the new folder
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("Russian only") << kKeptLevel5 << QByteArray() << false << QByteArray() << kKeptLevel5;
        QTest::newRow("English only") << QByteArray() << kKeptLevel7 << false << QByteArray() << kKeptLevel7;
        QTest::newRow("both, English newer") << kKeptLevel5 << kKeptLevel7 << true << QByteArray() << kKeptLevel7;
        QTest::newRow("both, Russian newer") << kKeptLevel5 << kKeptLevel7 << false << QByteArray() << kKeptLevel5;
        QTest::newRow("moved before") << kKeptLevel5 << QByteArray() << false << kKeptLevel7 << kKeptLevel7;
    }
    void oldFileMoves()
    {
        QFETCH(QByteArray, russian);
        QFETCH(QByteArray, english);
        QFETCH(bool, englishNewer);
        QFETCH(QByteArray, present);
        QFETCH(QByteArray, expected);
        QTemporaryDir home;
        const QString ru = home.filePath("Вентилон/resume.ini"), en = home.filePath("Ventilon/resume.ini");
        const QString file = home.filePath("ventilon/resume.ini");
        if (!russian.isEmpty())
            WriteText(ru, russian);
        if (!english.isEmpty())
            WriteText(en, english);
        if (!russian.isEmpty() && !english.isEmpty()) {
            QFile older(englishNewer ? ru : en);
            QVERIFY(older.open(QIODevice::ReadWrite));
            QVERIFY(older.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        if (!present.isEmpty())
            WriteText(file, present);
        gameresume::MoveOldFile(home.path(), file);
        QCOMPARE(ReadBytes(file), expected);
        if (present.isEmpty()) {
            QVERIFY(!QFileInfo::exists(home.filePath("Вентилон")));
            QVERIFY(!QFileInfo::exists(home.filePath("Ventilon")));
        }
    }

    void oldFolderWithOtherFilesStays()
    {
        QTemporaryDir home;
        WriteText(home.filePath("Ventilon/resume.ini"), kKeptLevel5);
        WriteText(home.filePath("Ventilon/notes.txt"), "mine");
        const QString file = home.filePath("ventilon/resume.ini");
        gameresume::MoveOldFile(home.path(), file);
        QCOMPARE(ReadBytes(file), kKeptLevel5);
        QVERIFY(!QFileInfo::exists(home.filePath("Ventilon/resume.ini")));
        QCOMPARE(ReadBytes(home.filePath("Ventilon/notes.txt")), QByteArray("mine"));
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
