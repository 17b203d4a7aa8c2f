// The game window enlarged: the picture pixel for pixel, the pointer at the unscaled place, the
// keys, full screen and back, the choice kept, and the windows that stand over the game.
#include "controls/drawbutton.h"
#include "controls/palettepanel.h"
#include "controls/zoomview.h"
#include "game/mainform.h"
#include "game/resume.h"
#include "game/settings.h"
#include "game/truthtip.h"
#include "gates/logelement.h"
#include "pipes/pipeline.h"
#include "platform/dialogs.h"
#include "platform/resourcebitmap.h"
#include "support/gamefixture.h"
#include "support/pixels.h"
#include "testmain.h"
#include "windows/finishform.h"
#include "windows/msgform.h"

#include <QMenuBar>
#include <QTest>
#include <cmath>

namespace {

struct TWindow : testsupport::TGameWindow<> {
    bool ResetZoom = true;  // the choice is kept for the next window of any test
    ~TWindow() override
    {
        if (ResetZoom)
            Form->SetZoom(1);
    }
    // What the window shows below the menu bar, in device pixels.
    QImage Shown() const { return testsupport::DeviceShot(*Form->centralWidget()); }
    int MenuHeight() const { return Form->Controls().MainMenu1->height(); }
};

// The view's side for n pixels of the game at zoom on a screen of this scale: each pixel the
// nearest whole number of device pixels, the view as small as holds them.
int ShownSide(int n, int zoom, qreal ratio)
{
    const int k = std::max(1, int(std::lround(zoom * ratio)));
    return int(std::ceil(n * k / ratio - 1e-6));
}

QString ShowsEnlarged(const QImage& shown, TgwZoomView& view, const QImage& own)
{
    return testsupport::EnlargedMismatch(shown, own, view.DeviceFactor(), view.DevicePictureRect().topLeft());
}

// Every game window made while it lives sees this available area in place of its screen's.
struct TScreenArea {
    explicit TScreenArea(const QRect& area)
    {
        TMainForm::OnAvailableArea = [area] { return area; };
    }
    ~TScreenArea() { TMainForm::OnAvailableArea = nullptr; }
    TScreenArea(const TScreenArea&) = delete;
    TScreenArea& operator=(const TScreenArea&) = delete;
};

// A screen on which the window fits at every zoom.
const QRect k8K(0, 0, 7680, 4320);

QImage Enlarged(const QImage& own, int k)
{
    QImage out(own.size() * k, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, own.pixel(x / k, y / k));
    return out;
}

}  // namespace

class TstZoom : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pictureIsTheUnzoomedOneEnlarged_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("level");
        QTest::newRow("2x, level 1") << 2 << 1;
        QTest::newRow("3x, level 7") << 3 << 7;
        QTest::newRow("4x, level 10") << 4 << 10;
    }
    void pictureIsTheUnzoomedOneEnlarged()
    {
        QFETCH(int, zoom);
        QFETCH(int, level);
        TWindow w;
        TMainForm& f = *w.Form;
        w.Game().StartLevel(level, false);
        f.SetGateLabels(true);  // labels too are drawn at 1 and enlarged
        QCoreApplication::processEvents();
        const QImage own = testsupport::OwnPicture(*f.Client());
        const QSize size = f.size();
        QCOMPARE(own.size(), QSize(592, 424));
        f.SetZoom(zoom);
        QCOMPARE(f.ShownFactor(), zoom);
        TgwZoomView& view = f.ZoomView();
        const qreal ratio = view.devicePixelRatioF();
        QCOMPARE(view.DeviceFactor(), int(std::lround(zoom * ratio)));
        QCOMPARE(f.size(), QSize(ShownSide(592, zoom, ratio), w.MenuHeight() + ShownSide(424, zoom, ratio)));
        QCOMPARE(f.minimumSize(), f.maximumSize());
        QString at;
        QVERIFY2((at = ShowsEnlarged(w.Shown(), view, own)).isEmpty(), qPrintable(at));
        // A click changes the picture; what is shown follows it.
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.FromContent(QPoint(45, 41 + 100)).toPoint());
        QCoreApplication::processEvents();
        const QImage after = view.Picture();
        QVERIFY(after != own);
        QVERIFY2((at = ShowsEnlarged(w.Shown(), view, after)).isEmpty(), qPrintable(at));
        // The flow's ticks, too: the window the panel is kept in while enlarged is never
        // looked at, so no tick may go to it alone.
        auto& pipes = static_cast<TgwPipeline&>(*f.Controls().Polygon);
        for (int i = 0; i < 4; ++i) {
            pipes.Network().Tick();
            QCoreApplication::processEvents();
        }
        const QImage ticked = testsupport::OwnPicture(*f.Client());
        QVERIFY(ticked != after);
        QCOMPARE(view.Picture(), ticked);
        QVERIFY2((at = ShowsEnlarged(w.Shown(), view, ticked)).isEmpty(), qPrintable(at));
        // Back at 1 the client area is in the window again, as it was, the game going on; on a
        // scaled screen the view stays, each pixel the screen's scale.
        f.SetZoom(1);
        QCOMPARE(f.centralWidget(), ratio == 1 ? f.Client() : static_cast<QWidget*>(&view));
        QCOMPARE(f.size(), size);
        QVERIFY(w.Game().Switches(1).Value);
        QCOMPARE(f.centralWidget()->size(), QSize(ShownSide(592, 1, ratio), ShownSide(424, 1, ratio)));
    }

    void clickOnTheDoubledSwitchBox()
    {
        TWindow w;
        TMainForm& f = *w.Form;
        f.SetZoom(2);
        const TgwZoomView& view = f.ZoomView();
        // The second switch's box is 32..58 x 99..125 in the column, which starts 41 down.
        QTest::mouseClick(&f.ZoomView(), Qt::LeftButton, {}, view.FromContent(QPoint(58, 41 + 125)).toPoint());
        QVERIFY(w.Game().Switches(1).Value);
        QTest::mouseClick(&f.ZoomView(), Qt::RightButton, {}, view.FromContent(QPoint(32, 41 + 99)).toPoint());
        QVERIFY(!w.Game().Switches(1).Value);
        // Beside the doubled box: the pixel left of it is x 31 at 1.
        QTest::mouseClick(&f.ZoomView(), Qt::LeftButton, {}, view.FromContent(QPoint(31, 41 + 110)).toPoint());
        for (int i = 0; i < w.Game().SwitchCount(); ++i)
            QVERIFY(!w.Game().Switches(i).Value);
    }

    void truthTableUnderTheEnlargedPointer()
    {
        TWindow w;
        TMainForm& f = *w.Form;
        w.Game().StartLevel(3, false);
        f.SetZoom(3);
        const auto gates = f.Controls().Polygon->findChildren<TgwLogElement*>();
        QVERIFY(!gates.isEmpty());
        TgwLogElement* gate = gates.first();
        const QPoint centre = gate->mapTo(f.Client(), gate->rect().center());
        QTest::mouseMove(&f.ZoomView(), QPoint(10, 10));
        QTest::mouseMove(&f.ZoomView(), f.ZoomView().FromContent(centre).toPoint());
        w.Clock.Advance(500);
        QVERIFY(f.TruthTableTip().isVisible());
        QCOMPARE(f.TruthTableTip().Element(), gate);
        QTest::mouseMove(&f.ZoomView(), QPoint(10, 10));
        QVERIFY(!f.TruthTableTip().isVisible());
    }

    void zoomKeepsTheMiddleOnTheScreen()
    {
        TWindow w;
        TMainForm& f = *w.Form;
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QRect area = f.screen()->availableGeometry();
        f.move(area.topLeft() + QPoint(100, 50));
        f.SetZoom(2);
        // Larger than the screen: as far up and left as it goes; back at 1, whole on the screen.
        if (f.frameGeometry().width() > area.width())
            QCOMPARE(f.frameGeometry().topLeft(), area.topLeft());
        f.SetZoom(1);
        if (f.frameGeometry().width() <= area.width() && f.frameGeometry().height() <= area.height())
            QVERIFY(area.contains(f.frameGeometry()));
    }

    void keysStepTheZoomAndTheChoiceIsKept()
    {
        TScreenArea screen(k8K);
        TWindow w;
        TMainForm& f = *w.Form;
        const QString folder = w.Game().ProgramFolder;
        const qreal ratio = f.devicePixelRatioF();
        QCOMPARE(f.Zoom(), 1);
        const QList<std::pair<QKeyCombination, int>> steps{
            {Qt::CTRL | Qt::Key_Equal, 2},
            {Qt::CTRL | Qt::Key_Plus, 3},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_Plus, 4},
            {Qt::CTRL | Qt::Key_Equal, 4},
            {Qt::CTRL | Qt::Key_Minus, 3},
            {Qt::CTRL | Qt::Key_Minus, 2},
            {Qt::CTRL | Qt::Key_Minus, 1},
            {Qt::CTRL | Qt::Key_Minus, 1},
            {QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus), 2},
        };
        for (const auto& [key, zoom] : steps) {
            QTest::keyClick(&f, key.key(), key.keyboardModifiers());
            QCOMPARE(f.Zoom(), zoom);
            QCOMPARE(f.width(), ShownSide(592, zoom, ratio));
            TGameSettings kept;
            kept.Load(folder);
            QCOMPARE(kept.Zoom, zoom);
        }
        // Behind the reward picture the window still changes size, and nothing else happens.
        f.FinishGame();
        QTest::keyClick(&f, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(f.Zoom(), 3);
        const int menu = f.Controls().MainMenu1->sizeHint().height();
        QCOMPARE(f.size(), QSize(ShownSide(592, 3, ratio), ShownSide(424 + menu, 3, ratio)));
        QVERIFY(f.Controls().PanelPic->isVisible());
    }

    void keptZoomAtTheNextStart()
    {
        TScreenArea screen(k8K);
        {
            TWindow w;
            w.ResetZoom = false;
            w.Form->SetZoom(3);
        }
        TWindow again;
        QCOMPARE(again.Form->Zoom(), 3);
        QCOMPARE(again.Form->ShownFactor(), 3);
    }

    // Ctrl+= stops at the largest window that fits the screen's available area whole.
    void zoomInStopsWhereTheWindowStillFits_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<int>("largest");
        QTest::newRow("1024x768") << QSize(1024, 768) << 1;
        QTest::newRow("1080p") << QSize(1920, 1080) << 2;
        QTest::newRow("wide and low") << QSize(3840, 900) << 2;
        QTest::newRow("tall and narrow") << QSize(1200, 3000) << 2;
        QTest::newRow("1440p") << QSize(2560, 1440) << 3;
        QTest::newRow("4K") << QSize(3840, 2160) << 4;
    }
    void zoomInStopsWhereTheWindowStillFits()
    {
        QFETCH(QSize, available);
        QFETCH(int, largest);
        const QRect area(QPoint(100, 20), available);
        TScreenArea screen(area);
        TWindow w;
        TMainForm& f = *w.Form;
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.SetZoom(1);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(&f, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(f.Zoom(), largest);
        QCOMPARE(f.FittingZoom(), largest);
        QVERIFY2(area.contains(f.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                  .arg(f.frameGeometry().x())
                                                                  .arg(f.frameGeometry().y())
                                                                  .arg(f.frameGeometry().width())
                                                                  .arg(f.frameGeometry().height())));
        TGameSettings kept;
        kept.Load(w.Game().ProgramFolder);
        QCOMPARE(kept.Zoom, largest);
        QTest::keyClick(&f, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(f.Zoom(), std::max(1, largest - 1));
    }

    // A zoom kept from a larger screen is shown smaller on this one, and kept for the larger.
    void keptZoomTooLargeForTheScreenIsReduced()
    {
        {
            TScreenArea large(k8K);
            TWindow w;
            w.ResetZoom = false;
            w.Form->SetZoom(4);
        }
        const QRect hd(0, 0, 1920, 1080);
        {
            TScreenArea small(hd);
            TWindow w;
            w.ResetZoom = false;
            QCOMPARE(w.Form->Zoom(), 2);
            QCOMPARE(w.Form->ShownFactor(), 2);
            QVERIFY(QTest::qWaitForWindowExposed(w.Form.get()));
            QVERIFY(hd.contains(w.Form->frameGeometry()));
            TGameSettings kept;
            kept.Load(w.Game().ProgramFolder);
            QCOMPARE(kept.Zoom, 4);
        }
        TScreenArea large(k8K);
        TWindow w;
        QCOMPARE(w.Form->Zoom(), 4);
    }

    void autoZoom_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<int>("zoom");
        QTest::newRow("1080p") << QSize(1920, 1040) << 1;
        QTest::newRow("just under three heights") << QSize(2560, 3 * 442 - 1) << 1;
        QTest::newRow("three heights") << QSize(2560, 3 * 442) << 2;
        QTest::newRow("1440p") << QSize(2560, 1400) << 2;
        QTest::newRow("4K") << QSize(3840, 2110) << 3;
        QTest::newRow("8K") << QSize(7680, 4280) << 4;
        QTest::newRow("tall and narrow") << QSize(1200, 3000) << 2;
        QTest::newRow("too narrow for 2") << QSize(1000, 3000) << 1;
    }
    void autoZoom()
    {
        QFETCH(QSize, available);
        QFETCH(int, zoom);
        QCOMPARE(TMainForm::AutoZoom(available, QSize(592, 442)), zoom);
    }

    void fullScreenAndBack_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::newRow("from 1") << 1;
        QTest::newRow("from 2") << 2;
    }
    void fullScreenAndBack()
    {
        QFETCH(int, zoom);
        TWindow w;
        TMainForm& f = *w.Form;
        f.SetZoom(zoom);
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QSize size = f.size();
        QTest::keyClick(&f, Qt::Key_F11);
        QTRY_VERIFY(f.isFullScreen());
        QTRY_COMPARE(f.size(), f.screen()->geometry().size());
        // The largest whole factor that fits below the menu bar, the picture in the middle.
        const TgwZoomView& view = f.ZoomView();
        const QSize area = view.size();
        const int fit = std::min(area.width() / 592, area.height() / 424);
        QCOMPARE(f.ShownFactor(), std::max(1, fit));
        // In device pixels, the largest whole square a pixel that fits, centred to a pixel.
        const QSizeF room = QSizeF(area) * view.devicePixelRatioF();
        QCOMPARE(view.DeviceFactor(), std::max(1, std::min(int(room.width()) / 592, int(room.height()) / 424)));
        const QRect pic = view.DevicePictureRect();
        QVERIFY(std::abs(pic.left() - (room.width() - pic.width()) / 2) < 1);
        QVERIFY(std::abs(pic.top() - (room.height() - pic.height()) / 2) < 1);
        QTest::keyClick(&f, Qt::Key_F11);
        QTRY_VERIFY(!f.isFullScreen());
        QTRY_COMPARE(f.size(), size);
        QCOMPARE(f.ShownFactor(), zoom);
        QCOMPARE(f.Zoom(), zoom);
    }

    void windowsOverTheGameGrowWithIt()
    {
        TWindow w;
        TMainForm& f = *w.Form;
        TMsgForm notice(&f);
        TFinishForm finish(&f);
        f.SetMsgForm(&notice);
        f.SetFinishForm(&finish);
        f.SetZoom(3);
        QCOMPARE(finish.size(), QSize(224 * 3, 96 * 3));
        QCOMPARE(finish.NewBtn().geometry(), QRect(31 * 3, 61 * 3, 75 * 3, 25 * 3));
        notice.ShowLevelMessage(2);
        QCOMPARE(notice.size(), QSize(224 * 3, 60 * 3));
        QCOMPARE(notice.LevelImage().pos(), QPoint(147 * 3, 17 * 3));
        const QImage plate = notice.Image1().pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(plate, Enlarged(platform::LoadResourceBitmap("RLEVLMSG").convertToFormat(QImage::Format_RGB32), 3));
        QCOMPARE(notice.frameGeometry().center(), f.frameGeometry().center());
        // Shown while the zoom changes, it stays centred where it was.
        const auto centreOf = [](const QWidget& widget) {
            return widget.pos() + QPoint(widget.width() / 2, widget.height() / 2);
        };
        const QPoint centre = centreOf(notice);
        f.SetZoom(2);
        QCOMPARE(notice.size(), QSize(224 * 2, 60 * 2));
        QCOMPARE(centreOf(notice), centre);
        f.SetZoom(1);
        QCOMPARE(notice.size(), QSize(224, 60));
        QCOMPARE(finish.size(), QSize(224, 96));
        f.SetMsgForm(nullptr);
        f.SetFinishForm(nullptr);
    }

    void rewardPanelAtZoom()
    {
        TWindow w;
        TMainForm& f = *w.Form;
        f.SetZoom(2);
        const int menu = w.MenuHeight();
        w.Game().StartLevel(7, false);
        f.FinishGame();
        QVERIFY(f.Controls().PanelPic->isVisible());
        // The panel takes the menu bar's place at 1, and all of it is enlarged.
        QCOMPARE(f.Client()->size(), QSize(592, 424 + menu));
        const qreal ratio = f.devicePixelRatioF();
        QCOMPARE(f.size(), QSize(ShownSide(592, 2, ratio), ShownSide(424 + menu, 2, ratio)));
        w.Dialogs.Answers = {platform::TMsgResult::Yes};
        const QPoint exit = f.Controls().PicExitBtn->geometry().center();
        QTest::mouseClick(&f.ZoomView(), Qt::LeftButton, {}, f.ZoomView().FromContent(exit).toPoint());
        QCOMPARE(w.Dialogs.Log.back().Text, QString("Будете играть еще, чтобы улучшить результат?"));
        QVERIFY(f.Controls().Panel1->isVisible());
        QCOMPARE(f.size(),
                 QSize(ShownSide(592, 2, ratio), f.Controls().MainMenu1->height() + ShownSide(424, 2, ratio)));
    }
};

VENTILON_TEST(TstZoom)
#include "tst_zoom.moc"
