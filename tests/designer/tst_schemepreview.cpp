// The designer's live picture: what a scheme's picture shows and which line drew each piece, a
// faulty text drawn up to its fault, translation after a pause (off the window's thread for a
// long text, a result for an older text dropped), and a click naming the line.
#include "designer/schemepreview.h"
#include "designer/schemeshot.h"
#include "testmain.h"

#include <QLabel>
#include <QTest>

namespace {
// The second built-in level's first chains.
const QStringList kScheme = {"s 0 45 S1", "r 30", "@ n1 not", "r 100", "j j1", "r 175",
                             "t t1",      "g j1", "d 80",     "r 30",  "t t2"};
constexpr int kGateLine = 2;
constexpr int kLongPipe = 3;  // r 100: from (70, 45) to (170, 45)

QStringList LongScheme(int chains)
{
    QStringList lines;
    for (int i = 0; i < chains; ++i)
        lines << QStringLiteral("s 0 %1").arg(i % 380) << "r 30"
              << "t";
    return lines;
}

bool LinesBelow(const TSchemeShot& shot, int line)
{
    for (const TSchemeShot::TPiece& p : shot.Pieces)
        if (p.Line >= line)
            return false;
    return true;
}
}  // namespace

class TestSchemePreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void piecesNameTheirLines()
    {
        TSchemeShot shot;
        QVERIFY(ShootScheme(kScheme, shot));
        QVERIFY(shot.Ok);
        QVERIFY(shot.Picture.width() >= 346 && shot.Picture.height() >= 383);
        QCOMPARE(int(shot.Pens.size()), int(kScheme.size()));
        // On the pipe, at the gate, on the branch from the joint, and on nothing.
        QCOMPARE(shot.LineAt(QPoint(120, 45)), kLongPipe);
        QCOMPARE(shot.LineAt(QPoint(120, 48)), kLongPipe);
        QCOMPARE(shot.LineAt(QPoint(50, 30)), kGateLine);
        QCOMPARE(shot.LineAt(QPoint(170, 100)), 8);
        QCOMPARE(shot.LineAt(QPoint(300, 300)), -1);
        // The pipe is drawn where its piece is: its edge lines are black.
        QCOMPARE(shot.Picture.pixelColor(120, 42), QColor(Qt::black));
        const std::vector<QRect> boxes = shot.BoxesOf(kLongPipe);
        QCOMPARE(int(boxes.size()), 1);
        QVERIFY(boxes[0].contains(QPoint(70, 45)) && boxes[0].contains(QPoint(170, 45)));
    }

    // A fault of the translation (a go-to with a chain open) or of the build (a source name
    // twice): the lines before it are drawn, nothing of it or after it.
    void faultyTextIsDrawnUpToItsFault_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("errorLine");
        QTest::addColumn<QString>("message");
        QTest::newRow("translation") << QStringList{"s 0 45 a", "r 100", "t", "s 0 90 b", "r 10", "g j1", "r 9"} << 5
                                     << "Переход в неожиданном месте!";
        QTest::newRow("translation, with a gate")
            << QStringList{"s 0 45 a", "r 100", "t", "s 0 130 b", "r 10", "@ n not", "r 10", "t", "g j1", "@ m not"}
            << 8 << "Неизвестный узел 'j1'";
        QTest::newRow("build") << QStringList{"s 0 45 a", "r 100", "t", "s 0 90 A", "r 10", "t"} << 3
                               << "Источник 'A' уже есть в схеме";
    }
    void faultyTextIsDrawnUpToItsFault()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, errorLine);
        QFETCH(QString, message);
        TSchemeShot shot;
        QVERIFY(ShootScheme(lines, shot));
        QVERIFY(!shot.Ok);
        QCOMPARE(shot.ErrorLine, errorLine);
        QCOMPARE(shot.Message, message);
        QCOMPARE(shot.LineAt(QPoint(50, 45)), 1);
        QCOMPARE(shot.Picture.pixelColor(50, 42), QColor(Qt::black));
        QVERIFY(LinesBelow(shot, errorLine));
        // A gate before the fault is drawn: its body's black frame.
        if (lines.contains("@ n not")) {
            QCOMPARE(shot.LineAt(QPoint(25, 130)), 5);
            QCOMPARE(shot.Picture.pixelColor(13, 130), QColor(Qt::black));
        }
        QVERIFY(!shot.Pens[size_t(errorLine)].Known);
    }

    void cancelledShotStops()
    {
        TSchemeShot shot;
        int asked = 0;
        QVERIFY(!ShootScheme(kScheme, shot, [&] { return ++asked > 3; }));
        QCOMPARE(asked, 4);
    }

    void translatesAfterAPause()
    {
        TSchemePreview preview;
        QStringList text = kScheme;
        preview.TextSource = [&] { return text; };
        int shots = 0;
        preview.OnShot = [&] { ++shots; };
        preview.Schedule();
        preview.Schedule();
        QVERIFY(preview.Busy());
        QCOMPARE(preview.Timer().interval(), TSchemePreview::DelayMs);
        QVERIFY(preview.Timer().isSingleShot());
        QVERIFY(!preview.Shot());
        QTRY_VERIFY_WITH_TIMEOUT(preview.Shot(), 5000);
        QCOMPARE(shots, 1);
        QVERIFY(!preview.Busy());
        QVERIFY(preview.ErrorLabel->isHidden());
        QCOMPARE(preview.Canvas->size(), preview.Shot()->Picture.size());

        text = {"s 0 45 a", "g x"};
        preview.TranslateNow();
        QCOMPARE(shots, 2);
        QVERIFY(!preview.ErrorLabel->isHidden());
        QCOMPARE(preview.ErrorLabel->text(), QStringLiteral("Строка 2: Переход в неожиданном месте!"));
    }

    // A long text goes to a worker; a change while it works drops its result, and the text
    // as it is then is shown.
    void longTextOffTheThreadDropsAnOldResult()
    {
        TSchemePreview preview;
        QStringList text = LongScheme(3000);
        preview.TextSource = [&] { return text; };
        QStringList shown;
        preview.OnShot = [&] { shown << QString::number(preview.Shot()->Pens.size()); };
        preview.TranslateNow();
        QVERIFY(preview.Busy());
        QVERIFY(!preview.Shot());  // not made on this thread
        text = LongScheme(2000);
        preview.Schedule();
        QTRY_VERIFY_WITH_TIMEOUT(!preview.Busy(), 20000);
        QCOMPARE(shown, QStringList{"6000"});
    }

    void clickNamesTheLineAndMarksFollow()
    {
        TSchemePreview preview;
        preview.TextSource = [] { return kScheme; };
        preview.TranslateNow();
        QList<int> clicked;
        preview.OnLineClicked = [&](int line) { clicked << line; };
        preview.resize(400, 420);
        preview.show();
        QTest::mouseClick(preview.Canvas, Qt::LeftButton, {}, QPoint(120, 45));
        QTest::mouseClick(preview.Canvas, Qt::LeftButton, {}, QPoint(300, 300));
        QCOMPARE(clicked, QList<int>{kLongPipe});
        // The marked line's pipe is painted over in red; another line's stays as drawn.
        const QColor plain = preview.Canvas->grab().toImage().pixelColor(120, 42);
        QCOMPARE(plain, QColor(Qt::black));
        preview.SetMarkedLine(kLongPipe);
        const QColor c = preview.Canvas->grab().toImage().pixelColor(120, 42);
        QVERIFY2(c.red() > 60 && c.green() == 0 && c.blue() == 0, qPrintable(c.name()));
        preview.SetMarkedLine(8);
        QCOMPARE(preview.Canvas->grab().toImage().pixelColor(120, 42), plain);
    }
};

VENTILON_TEST(TestSchemePreview)
#include "tst_schemepreview.moc"
