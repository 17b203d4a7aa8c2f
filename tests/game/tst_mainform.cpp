// The game window on a hand-advanced clock: its layout, the switch column under the mouse and
// the pictures of both columns.
#include "controls/drawbutton.h"
#include "game/mainform.h"
#include "game/resume.h"
#include "game/polygon.h"
#include "game/statusstrip.h"
#include "platform/dialogs.h"
#include "support/gamefixture.h"
#include "testmain.h"

#include <QLayout>
#include <QMenuBar>
#include <QTest>

namespace {

bool Shows(const QImage& image, QPoint at, const QImage& picture)
{
    return image.copy(QRect(at, picture.size())).convertToFormat(QImage::Format_RGB32) ==
           picture.convertToFormat(QImage::Format_RGB32);
}

// Every pixel of r shows the background tile as repeated from the image's top left corner.
bool IsTile(const QImage& image, const QRect& r, const QImage& tile)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) != tile.pixel(x % tile.width(), y % tile.height()))
                return false;
    return true;
}

struct TWindow : testsupport::TGameWindow<> {
    TWindow() : TGameWindow({.Shown = false}) {}
    QPoint PlatformAt(int i) const
    {
        const TInOut& m = Form->Game().Mechanisms(i);
        return {70 + 10 * m.Extension, TGameModel::PlatformTop(m.Y)};
    }
};

}  // namespace

class TstMainForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layout();
    void firstLevelOnShow();
    void clickOnSwitchBox();
    void columnsDrawn();
    void armAndCrystalRedrawn();
    void rewardPanel_data();
    void rewardPanel();
};

void TstMainForm::layout()
{
    TWindow w;
    TMainForm& f = *w.Form;
    QCOMPARE(f.windowTitle(), QString("Вентилон"));
    // The client area below the menu bar holds the strip and the play field exactly.
    f.layout()->activate();
    QCOMPARE(f.centralWidget()->size(), QSize(592, 41 + 383));
    QCOMPARE(f.minimumSize(), f.maximumSize());
    QCOMPARE(f.Controls().PanelUp->geometry(), QRect(0, 0, 592, 41));
    QCOMPARE(f.Controls().Panel1->geometry(), QRect(0, 41, 592, 383));
    QCOMPARE(f.Controls().SrcPB->geometry(), QRect(0, 0, 59, 383));
    QCOMPARE(f.Controls().Polygon->geometry(), QRect(59, 0, 341, 383));
    QCOMPARE(f.Controls().TermPB->geometry(), QRect(400, 0, 192, 383));
    QStringList items;
    for (QAction* a : f.Controls().MainMenu1->actions())
        if (a->isVisible())
            items << a->text();
    QCOMPARE(items, (QStringList{"Правила", "Подсказка", "Конструктор", "Настройка", "Рекорды", "?"}));
    QVERIFY(f.Controls().LevMI[1]->isChecked());
    QCOMPARE(f.Controls().LevMI[10]->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_0));
}

void TstMainForm::firstLevelOnShow()
{
    TWindow w;
    QCOMPARE(w.Game().Level(), 1);
    QCOMPARE(w.Game().Score(), 999);
    QCOMPARE(w.Game().SwitchCount(), 6);
    QCOMPARE(w.Game().MechanismCount(), 4);
    QVERIFY(w.Dialogs.Log.empty());
    w.Clock.Advance(2000);
    QCOMPARE(w.Game().Score(), 997);
}

void TstMainForm::clickOnSwitchBox()
{
    TWindow w;
    TMainForm& f = *w.Form;
    // The second switch of the first level stands at 110: its box is 99..125, x 32..58.
    QTest::mouseClick(f.Controls().SrcPB, Qt::LeftButton, {}, QPoint(45, 100));
    QVERIFY(w.Game().Switches(1).Value);
    QVERIFY(Shows(f.Pictures().SwitchColumnImage, {32, w.Game().SwitchPictureTop(1)}, f.Pictures().SwitchOnBitmap));
    QVERIFY(Shows(f.Pictures().SwitchColumnImage, {32, w.Game().SwitchPictureTop(2)}, f.Pictures().SwitchOffBitmap));
    QTest::mouseClick(f.Controls().SrcPB, Qt::RightButton, {}, QPoint(45, 100));
    QVERIFY(!w.Game().Switches(1).Value);
    QVERIFY(Shows(f.Pictures().SwitchColumnImage, {32, w.Game().SwitchPictureTop(1)}, f.Pictures().SwitchOffBitmap));
    // Between the boxes nothing happens.
    QTest::mouseClick(f.Controls().SrcPB, Qt::LeftButton, {}, QPoint(10, 100));
    for (int i = 0; i < w.Game().SwitchCount(); ++i)
        QVERIFY(!w.Game().Switches(i).Value);
}

void TstMainForm::columnsDrawn()
{
    TWindow w;
    TMainForm& f = *w.Form;
    const QImage& col = f.Pictures().MechanismColumnImage;
    QCOMPARE(col.size(), QSize(192, 383));
    QCOMPARE(f.Pictures().SwitchColumnImage.size(), QSize(59, 383));
    for (int i = 0; i < w.Game().MechanismCount(); ++i) {
        const TInOut& m = w.Game().Mechanisms(i);
        QVERIFY(Shows(col, {0, m.Y - 15}, f.Pictures().TubeBitmap));
        QVERIFY(Shows(col, w.PlatformAt(i), f.Pictures().PillowBitmap));
        QVERIFY(Shows(col, {65 + 10 * m.Extension, m.Y - 15}, f.Pictures().Segment5Bitmap));
    }
    QVERIFY(Shows(col, {110, 360}, f.Pictures().PillowBitmap));
    const int top = w.Game().Mechanisms(w.Game().MechanismAt(0)).Y;
    QVERIFY(Shows(col, {117, top - 35}, f.Pictures().CrystalBitmap));
    // The background tile repeats from the column's top left corner.
    QVERIFY(Shows(f.Pictures().SwitchColumnImage, {8, 0}, f.Pictures().BackBitmap));
    QVERIFY(Shows(col, {184, 8}, f.Pictures().BackBitmap));
}

void TstMainForm::armAndCrystalRedrawn()
{
    TWindow w;
    TMainForm& f = *w.Form;
    const QImage& col = f.Pictures().MechanismColumnImage;
    // The first switch takes the current from the top platform: its arm goes in, then the
    // crystal falls; on its way it is drawn 10 pixels lower each tick and the tile fills behind.
    const int i = w.Game().MechanismAt(0);
    QVERIFY(w.Game().ClickSwitch(0));
    QCOMPARE(w.Game().Mechanisms(i).Extension, 3);
    QVERIFY(Shows(col, w.PlatformAt(i), f.Pictures().PillowBitmap));
    // Where the tip of the full arm stood, above and below the platform's rows, only the tile is left.
    const int y0 = w.Game().Mechanisms(i).Y;
    QVERIFY(IsTile(col, QRect(105, y0 - 15, 5, 6), f.Pictures().BackBitmap));
    QVERIFY(IsTile(col, QRect(105, y0 + 14, 5, 7), f.Pictures().BackBitmap));
    w.Clock.Advance(150);
    QCOMPARE(w.Game().Mechanisms(i).Extension, 0);
    QVERIFY(w.Game().Falling());
    const int y = w.Game().CrystalY();
    QVERIFY(Shows(col, {117, y}, f.Pictures().CrystalBitmap));
    QVERIFY(IsTile(col, QRect(117, y - 10, 30, 10), f.Pictures().BackBitmap));
    w.Clock.Advance(50);
    QCOMPARE(w.Game().CrystalY(), y + 10);
    QVERIFY(Shows(col, {117, y + 10}, f.Pictures().CrystalBitmap));
}

void TstMainForm::rewardPanel_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("play again") << int(platform::TMsgResult::Yes);
    QTest::newRow("leave") << int(platform::TMsgResult::No);
}

void TstMainForm::rewardPanel()
{
    QFETCH(int, answer);
    TWindow w;
    TMainForm& f = *w.Form;
    f.show();
    w.Game().StartLevel(7, false);
    w.Game().SetScore(321);
    f.FinishGame();
    QCOMPARE(f.windowTitle(), QString("Задача решена! Счет: 321"));
    QVERIFY(f.Controls().PanelPic->isVisible());
    QVERIFY(!f.Controls().Panel1->isVisible());
    QVERIFY(!f.Controls().MainMenu1->isVisible());
    QCOMPARE(f.Controls().PicExitBtn->pos(), QPoint(478, 398));
    // The button's pictures come with the reward picture, on its first showing.
    const QImage exit = TMainForm::LoadGameBitmap("picexit");
    QCOMPARE(f.Controls().PicExitBtn->size(), exit.size());
    QVERIFY(Shows(f.Controls().PicExitBtn->grab().toImage(), {0, 0}, exit));
    QVERIFY(!f.actions().contains(f.Controls().LevMI[3]));
    w.Clock.Advance(5000);
    QCOMPARE(w.Game().Score(), 321);  // the score stands still on the reward panel

    w.Dialogs.Answers = {platform::TMsgResult(answer)};
    f.PicExitBtnClick();
    QCOMPARE(w.Dialogs.Log.back().Text, QString("Будете играть еще, чтобы улучшить результат?"));
    if (answer == int(platform::TMsgResult::Yes)) {
        QVERIFY(f.isVisible());
        QVERIFY(f.Controls().Panel1->isVisible());
        QVERIFY(f.Controls().MainMenu1->isVisible());
        QVERIFY(f.actions().contains(f.Controls().LevMI[3]));
        QCOMPARE(w.Game().Level(), 1);
        QCOMPARE(w.Game().Score(), 1000);
        QCOMPARE(w.Game().SpareCrystals(), 4);
        QCOMPARE(f.windowTitle(), QString("Вентилон"));
        QVERIFY(w.Game().ScoreTimer().Enabled());
    } else {
        QVERIFY(!f.isVisible());
    }
}

VENTILON_TEST(TstMainForm)
#include "tst_mainform.moc"
