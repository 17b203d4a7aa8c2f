#include "game/mainform.h"

#include "controls/drawbutton.h"
#include "designer/schemefiles.h"
#include "controls/palettepanel.h"
#include "controls/zoomview.h"
#include "game/gamekeys.h"
#include "game/hint.h"
#include "game/hintflash.h"
#include "game/polygon.h"
#include "game/resume.h"
#include "game/settings.h"
#include "game/statusstrip.h"
#include "game/truthtip.h"
#include "platform/dialogs.h"
#include "platform/errorreport.h"
#include "scheme/levels.h"
#include "platform/recordstore.h"
#include "platform/userfolder.h"
#include "windows/aboutbox.h"
#include "windows/finishform.h"
#include "windows/helpform.h"
#include "windows/msgform.h"
#include "windows/recform.h"
#include "windows/toolform.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <utility>

using namespace gamegeo;

TMainForm::TMainForm(IGameClock* clock, bool start) : QMainWindow(nullptr)
{
    if (!clock) {
        FOwnClock = std::make_unique<TQtGameClock>();
        clock = FOwnClock.get();
    }
    FClock = clock;
    FormCreate(start);
}

TMainForm::~TMainForm()
{
    qApp->removeEventFilter(this);
    // The model drops its hooks into the network before the network goes.
    FGame.reset();
}

TLogSchemeModel& TMainForm::SchemeModel() const
{
    return *FSchemeModel;
}

void TMainForm::FormCreate(bool start)
{
    setWindowTitle(tr("Вентилон"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(213, 210, 205));
    setPalette(pal);

    QDir::setCurrent(QCoreApplication::applicationDirPath());

    LoadPictures();
    CreateMenu();
    CreatePanels();
    FHintFlash = new THintFlash(FUi.Panel1, *FClock);
    FTruthTip = new TTruthTableTip(static_cast<TgwLogScheme*>(FUi.Polygon), FClient, *FClock);
    FGamePalette = FPics.CrystalBitmap.colorTable();
    // The window looks at every key before the control that has the focus.
    qApp->installEventFilter(this);

    FGame = std::make_unique<TGameModel>(gamepolygon::Network(*FSchemeModel), *FClock);
    FGame->SetView(this);
    // The language this run speaks, until the settings file is read.
    FGame->Settings.Language = platform::CurrentLanguage();
    // Settings and the relative scheme names in them live in the settings file's folder.
    FGame->ProgramFolder = TGameSettings::Folder(QCoreApplication::applicationDirPath());
    FGame->SetSchemeText = [this](const QStringList& lines) { gamepolygon::SetScheme(*FSchemeModel, lines); };
    FGame->BuiltInScheme = [](int n) { return levels::LevelLines(n); };
    FSchemeFiles = std::make_unique<TGameSchemeFiles>(this, QCoreApplication::applicationDirPath());
    FSchemeFiles->PlayScheme = [this](const QString& name, const QStringList& lines) {
        return FGame->PlaySchemeFile(name, lines);
    };
    FSchemeFiles->SchemeLines = [this] { return FGame->SchemeLines(); };
    FSchemeFiles->SetCaption = [this](const QString& caption) { CaptionChanged(caption); };

    FUi.PanelUp->SetSpareCrystals(FGame->SpareCrystals());
    // What the layout gives the menu bar at this width, so the client area is exactly ours.
    FMenuHeight = MenuHeight(ClientWidth);
    FZoomView = new TgwZoomView(this);
    FZoomView->setObjectName(QStringLiteral("ZoomView"));
    FZoomView->hide();
    FZoomView->SetBackground(FPics.BackBitmap);
    // The notice and the finish window grow with the picture they stand over.
    connect(FZoomView, &TgwZoomView::FactorChanged, this, [this] { ZoomCalledWindows(); });
    ApplyZoom();

    FResumeFile = gameresume::FileName();
    if (start)
        FGame->Start([this] { LoadSettings(); }, [this] { return OfferResume(); });
}

void TMainForm::CreateMenu()
{
    FUi.MainMenu1 = new QMenuBar(this);
    setMenuBar(FUi.MainMenu1);
    FUi.LevelMI = FUi.MainMenu1->addMenu(tr("Уровень"));
    FUi.LevelMI->menuAction()->setVisible(false);
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (int n = 1; n <= 10; ++n) {
        QAction* a = FUi.LevelMI->addAction(tr("Уровень %1").arg(n));
        a->setCheckable(true);
        a->setData(n);
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key(Qt::Key_0 + n % 10)));
        // The submenu is never shown; its shortcuts act through the window.
        addAction(a);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] { Lev1MIClick(a); });
        FUi.LevMI[n] = a;
    }
    FUi.LevMI[1]->setChecked(true);
    FUi.RulesMI = FUi.MainMenu1->addAction(tr("Правила"));
    FUi.HintMI = FUi.MainMenu1->addAction(tr("Подсказка"));
    FUi.DesgnMI = FUi.MainMenu1->addAction(tr("Конструктор"));
    connect(FUi.DesgnMI, &QAction::triggered, this, [this] { DesgnMIClick(); });
    FUi.ToolMI = FUi.MainMenu1->addAction(tr("Настройка"));
    FUi.RecMI = FUi.MainMenu1->addAction(tr("Рекорды"));
    FUi.HelpMI = FUi.MainMenu1->addAction(QStringLiteral("?"));
    connect(FUi.RulesMI, &QAction::triggered, this, [this] { RulesMIClick(); });
    connect(FUi.HintMI, &QAction::triggered, this, [this] { platform::Guarded([this] { HintMIClick(); }); });
    connect(FUi.HelpMI, &QAction::triggered, this, [this] { HelpMIClick(); });
    // A records store that cannot be written is reported here rather than unwinding the menu.
    connect(FUi.ToolMI, &QAction::triggered, this, [this] { platform::Guarded([this] { ToolMIClick(); }); });
    connect(FUi.RecMI, &QAction::triggered, this, [this] { platform::Guarded([this] { RecMIClick(); }); });
}

void TMainForm::CreatePanels()
{
    FClient = new QWidget(this);
    FClient->setAutoFillBackground(true);
    setCentralWidget(FClient);

    // The strip draws with the pictures already loaded here.
    TStatusBitmaps strip;
    strip.Back = FPics.BackBitmap;
    for (int d = 0; d <= 10; ++d)
        strip.Digits[d] = FPics.DigitBitmaps[d];
    strip.LevelMark = FPics.LevelMarkBitmap;
    strip.ScoreMark = FPics.ScoreMarkBitmap;
    strip.JemsMark = FPics.JemsMarkBitmap;
    strip.Crystal = FPics.CrystalBitmap;
    FUi.PanelUp = new TStatusStrip(strip, FClient);
    FUi.PanelUp->setGeometry(0, 0, ClientWidth, StripHeight);
    FUi.PanelUp->SetBitmap(FPics.BackBitmap);

    FUi.Panel1 = new QWidget(FClient);
    FUi.Panel1->setGeometry(0, StripHeight, ClientWidth, FieldHeight);

    FUi.SrcPB = new TPaintBox(FUi.Panel1);
    FUi.SrcPB->setObjectName(QStringLiteral("SrcPB"));
    FUi.SrcPB->setGeometry(0, 0, SwitchColumnWidth, FieldHeight);
    FUi.SrcPB->OnPaint = [this](QPainter& p, const QRect& r) {
        if (FPics.SwitchColumnImage.width() > 0)
            p.drawImage(r, FPics.SwitchColumnImage, r);
    };
    FUi.SrcPB->OnMouseUp = [this](Qt::MouseButton, int x, int y) { FGame->SrcPBMouseUp(x, y); };

    FUi.Polygon = gamepolygon::Create(FUi.Panel1, SwitchColumnWidth, FieldHeight, FSchemeModel, FPics.BackBitmap,
                                      LoadGameBitmap("logel"));
    FUi.Polygon->setObjectName(QStringLiteral("Polygon"));

    FUi.TermPB = new TPaintBox(FUi.Panel1);
    FUi.TermPB->setObjectName(QStringLiteral("TermPB"));
    const int termLeft = SwitchColumnWidth + gamepolygon::Width;
    FUi.TermPB->setGeometry(termLeft, 0, ClientWidth - termLeft, FieldHeight);
    FUi.TermPB->OnPaint = [this](QPainter& p, const QRect& r) {
        if (FPics.MechanismColumnImage.width() > 0)
            p.drawImage(r, FPics.MechanismColumnImage, r);
    };

    CreateRewardPanel();
}

void TMainForm::CreateRewardPanel()
{
    FUi.PanelPic = new TgwPalettePanel(FClient);
    FUi.PanelPic->setObjectName(QStringLiteral("PanelPic"));
    FUi.PanelPic->SetBevelOuter(TBevelCut::bvLowered);
    FUi.PanelPic->SetBevelInner(TBevelCut::bvNone);
    FUi.PanelPic->hide();
    // The reward picture is the largest of all; it and the button's pictures are loaded when
    // first shown.
    FUi.PicImage = new QLabel(FUi.PanelPic);
    FUi.PicExitBtn = new TgwDrawButton(FUi.PanelPic);
    FUi.PicExitBtn->OnClick = [this](TgwDrawButton&) { PicExitBtnClick(); };
}

void TMainForm::LoadSettings()
{
    TGameSettings& settings = FGame->Settings;
    settings.Load(FGame->ProgramFolder, this, &FSettingsInFile);
    // A kept zoom too large for this screen is shown smaller, and still kept for a larger one.
    FZoom = settings.Zoom > 0
                ? std::min(settings.Zoom, FittingZoom())
                : AutoZoom(AvailableArea().size(), QSize(ClientWidth, FMenuHeight + StripHeight + FieldHeight));
    ApplyZoom();
    LoadRecords(FRecords, platform::TRecordStore());
    FRecordsRead = FRecords;
}

void TMainForm::SetDesignForm(TWindowRef<QWidget> form)
{
    FDesignForm = std::move(form);
    FDesignForm.WhenMade([this](QWidget& f) { KeepOverGameWindow(&f); });
}

void TMainForm::SetHelpForm(TWindowRef<THelpForm> form)
{
    FHelpForm = std::move(form);
    FHelpForm.WhenMade([this](THelpForm& f) { KeepOverGameWindow(&f); });
}

void TMainForm::KeepOverGameWindow(QWidget* window)
{
    if (!window || FKeptOver.contains(window))
        return;
    // Only a dialog or a tool window is made transient on X11; a plain window becomes a dialog.
    Qt::WindowFlags flags = window->windowFlags() & ~Qt::WindowStaysOnTopHint;
    if ((flags & Qt::WindowType_Mask) == Qt::Window)
        flags = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
    // A Wayland compositor places a window where it likes and gives it the keyboard when it
    // shows; a notice that takes no focus is shown there as a popup of the game window
    // instead, which stands exactly where the notice asks, over the game, and takes no keys.
    if ((flags & Qt::WindowDoesNotAcceptFocus) && (flags & Qt::WindowType_Mask) == Qt::Tool &&
        QGuiApplication::platformName() == QStringLiteral("wayland"))
        flags = (flags & ~Qt::WindowType_Mask) | Qt::ToolTip;
    window->setWindowFlags(flags);
    FKeptOver << window;
    connect(window, &QObject::destroyed, this, [this, window] { FKeptOver.removeAll(window); });
}

void TMainForm::SetMsgForm(TWindowRef<TMsgForm> form)
{
    FMsgForm = std::move(form);
    FMsgForm.WhenMade([this](TMsgForm& f) {
        KeepOverGameWindow(&f);
        // Only the notices show the level digits; they are loaded with their window.
        QStringList names;
        for (int d = 1; d <= 10; ++d)
            names << QStringLiteral("%1b").arg(d);
        QList<QImage> digits = LoadGameBitmaps(names);
        digits.prepend(QImage());  // no level 0
        f.SetLevelDigitBitmaps(digits);
        f.SetZoom(ShownFactor());
    });
}

void TMainForm::SetFinishForm(TWindowRef<TFinishForm> form)
{
    FFinishForm = std::move(form);
    FFinishForm.WhenMade([this](TFinishForm& f) { f.SetZoom(ShownFactor()); });
}

void TMainForm::SetMenuEnabled(bool enabled)
{
    FUi.LevelMI->setEnabled(enabled);
    for (int n = 1; n <= 10; ++n)
        FUi.LevMI[n]->setEnabled(enabled);
    for (QAction* a : {FUi.RulesMI, FUi.HintMI, FUi.DesgnMI, FUi.ToolMI, FUi.RecMI, FUi.HelpMI})
        a->setEnabled(enabled);
}

void TMainForm::SetGateLabels(bool on)
{
    gamepolygon::SetHasLabels(FUi.Polygon, on);
}

void TMainForm::OpenSchemeFile()
{
    FSchemeFiles->OpenAndPlay();
}

void TMainForm::Lev1MIClick(QAction* item)
{
    if (FGame->GameOver())
        return;
    item->setChecked(true);
    StartLevel(item->data().toInt(), true);
}

bool TMainForm::OfferResume()
{
    gameresume::MoveOldFile(platform::ConfigHome(), FResumeFile);
    // Whatever the answer, the level that starts next brings the file up to date.
    const std::optional<TGameProgress> kept = gameresume::Load(FResumeFile);
    // Asked before the window first shows: with no parent the box is centred on the screen.
    if (!kept || platform::Dialogs().Message(isVisible() ? this : nullptr, platform::TMsgKind::Confirmation,
                                             gameresume::Question(*kept),
                                             platform::TMsgButtons::YesNo) != platform::TMsgResult::Yes)
        return false;
    gameresume::Continue(*FGame, *kept);
    return true;
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // The designer asks about its unsaved text first; refused there, both windows stay as they
    // were. Closed here, the program ends once, with no window left behind.
    if (DesignerVisible()) {
        FClosing = true;
        const bool designerClosed = FDesignForm.IfMade()->close();
        FClosing = false;
        if (!designerClosed) {
            event->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    QString why;
    if (FGameEnded)
        gameresume::Clear(FResumeFile);
    else if (!gameresume::Keep(FResumeFile, *FGame, &why) &&
             platform::Dialogs().Message(this, platform::TMsgKind::Error, gameresume::CloseQuestion(FResumeFile, why),
                                         platform::TMsgButtons::YesNo) != platform::TMsgResult::Yes) {
        // The game kept at its level's start is still there; the player plays on.
        event->ignore();
        return;
    }
    QCoreApplication::quit();
}

// --- The rest of what the game asks of its window

void TMainForm::ScoreChanged()
{
    FUi.PanelUp->UpdateScoreImage(FGame->Score());
}

void TMainForm::SpareCrystalsChanged()
{
    FUi.PanelUp->SetSpareCrystals(FGame->SpareCrystals());
}

void TMainForm::LevelChanged(int /*previous*/)
{
    FUi.PanelUp->SetLevel(FGame->Level());
}

void TMainForm::CaptionChanged(const QString& caption)
{
    setWindowTitle(caption);
}

void TMainForm::ShowLevelMessage(int level)
{
    if (FMsgForm)
        FMsgForm->ShowLevelMessage(level);
}

void TMainForm::ShowCrashMessage()
{
    if (FMsgForm)
        FMsgForm->ShowCrashMessage();
}

bool TMainForm::ShowFinishWindow()
{
    if (!FFinishForm)
        return true;
    return platform::Dialogs().Exec(FFinishForm.Get()) == QDialog::Accepted;
}

platform::TMsgResult TMainForm::Ask(platform::TMsgKind kind, const QString& text)
{
    return platform::Dialogs().Message(this, kind, text, platform::TMsgButtons::YesNo);
}

void TMainForm::ErrorBox(const QString& text)
{
    platform::Dialogs().Message(this, platform::TMsgKind::Error, text, platform::TMsgButtons::Ok);
}

void TMainForm::CloseGame()
{
    FGameEnded = true;
    close();
}

bool TMainForm::DesignerVisible()
{
    // Not made yet, it is not showing either.
    return FDesignForm.IfMade() && FDesignForm.IfMade()->isVisible();
}

void TMainForm::EnterRecord()
{
    // The place is found in the table as it is now: another copy may have added to it.
    RefreshRecords(FRecords, FRecordsRead, platform::TRecordStore());
    const int place = EnterResult(FRecords, FGame->Score());
    if (place <= RecordCount)
        ShowRecords(place);
}

bool TMainForm::SaveSettingsFile()
{
    const TGameSettings& settings = FGame->Settings;
    QString error;
    // Only what this copy changed: another copy's choices made meanwhile stay in the file.
    if (settings.Save(FGame->ProgramFolder, &error, &FSettingsInFile)) {
        FSettingsInFile = settings;
        return true;
    }
    // Said as a records store that cannot be written is (the program's error report), so the two
    // failures of one save look alike.
    platform::Dialogs().MessageTitled(this, platform::TMsgKind::Error, platform::AppTitle(),
                                      platform::ErrorReportText(error), platform::TMsgButtons::Ok);
    return false;
}

void TMainForm::SaveSettings()
{
    SaveSettingsFile();
    SaveRecordsFile();
}

void TMainForm::SaveRecordsFile()
{
    // Merged into the table as the store holds it now, so another copy's results stay.
    SaveRecords(FRecords, FRecordsRead, platform::TRecordStore());
}

void TMainForm::ToolMIClick()
{
    if (!FToolForm)
        return;
    if (!FToolForm->Execute(FGame->Settings))
        return;
    // A store that cannot be written throws here, and the level is then not restarted.
    SaveSettings();
    StartLevel(Level(), false);
}

void TMainForm::ShowRecords(int row)
{
    if (!FRecForm)
        return;
    if (row == 0)
        RefreshRecords(FRecords, FRecordsRead, platform::TRecordStore());
    ::ShowRecords(*FRecForm, FRecords, row, [this] { SaveRecordsFile(); });
}

void TMainForm::HintMIClick()
{
    if (!FGame->HintPossible())
        return;
    gamehint::THint hint;
    int i = -1;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        hint = FGame->TakeHint(i);
    }
    if (i < 0) {
        if (FMsgForm)
            FMsgForm->ShowTextMessage(gamehint::Notice(hint.Kind));
        return;
    }
    const int left = SwitchColumnWidth - SwitchWidth;
    FHintFlash->Flash(QRect(left, FGame->SwitchBoxTop(i), SwitchWidth, SwitchWidth));
}

void TMainForm::RulesMIClick()
{
    if (FHelpForm)
        FHelpForm->ShowHelp(QStringLiteral("RRULES"));
}

void TMainForm::HelpMIClick()
{
    if (FAboutBox)
        platform::Dialogs().Exec(FAboutBox.Get());
}

bool TMainForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const TGameKey command = GameKeyCommand(key, modifiers);
    // The window's size is no move in the game: it changes behind the reward picture too.
    switch (command) {
    case TGameKey::ZoomIn: ZoomIn(); return true;
    case TGameKey::ZoomOut: SetZoom(FZoom - 1); return true;
    case TGameKey::FullScreen: SetFullScreen(!FFullScreen); return true;
    default: break;
    }
    // Behind the reward picture only the rules and the picture's own button act.
    if (FGame->GameOver() && command != TGameKey::Rules)
        return command != TGameKey::None;
    switch (command) {
    case TGameKey::None: return false;
    case TGameKey::OpenScheme: OpenSchemeFile(); return true;
    case TGameKey::Finish: FinishGame(); return true;
    case TGameKey::Rules: RulesMIClick(); return true;
    // The keys act even while their menu items are disabled, so they run the items' handlers
    // without going through the items.
    case TGameKey::Designer: Q_EMIT FUi.DesgnMI->triggered(); return true;
    case TGameKey::Settings: Q_EMIT FUi.ToolMI->triggered(); return true;
    case TGameKey::Hint:
        if (FUi.HintMI->isEnabled())
            Q_EMIT FUi.HintMI->triggered();
        return true;
    case TGameKey::ZoomIn:
    case TGameKey::ZoomOut:
    case TGameKey::FullScreen: return true;
    }
    return false;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Set at every show, before the window is mapped: a window made again loses it.
    if (event->type() == QEvent::Show && watched->isWidgetType() &&
        FKeptOver.contains(static_cast<QWidget*>(watched))) {
        QWindow* kept = static_cast<QWidget*>(watched)->windowHandle();
        if (kept && windowHandle() && kept != windowHandle())
            kept->setTransientParent(windowHandle());
    }
    if (event->type() == QEvent::WindowStateChange && FNormalPending && watched == windowHandle() &&
        !(windowHandle()->windowStates() & Qt::WindowFullScreen))
        QTimer::singleShot(0, this, [this] {
            if (FNormalPending)
                LeaveFullScreenNow();
        });
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (FormKeyDown(key->key(), key->modifiers()))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TMainForm::FormActivate()
{
    const bool reward = FUi.PanelPic && FUi.PanelPic->isVisible();
    FGamePalette =
        RealizeGamePalette(*this, reward, reward ? FUi.PicImage->pixmap().toImage() : QImage(), FPics.CrystalBitmap);
}

void TMainForm::ShowRewardPanel()
{
    // Without the menu its level shortcuts do not act either.
    FUi.MainMenu1->hide();
    for (int n = 1; n <= 10; ++n)
        removeAction(FUi.LevMI[n]);
    FUi.PanelUp->hide();
    FUi.Panel1->hide();
    ApplyZoom();
    FUi.PanelPic->setGeometry(0, 0, ClientWidth, StripHeight + FieldHeight + FMenuHeight);
    if (FUi.PicImage->pixmap().isNull()) {
        FUi.PicImage->setPixmap(QPixmap::fromImage(LoadGameBitmap("picture")));
        FUi.PicExitBtn->SetPicture(LoadGameBitmap("picexit"));
        FUi.PicExitBtn->SetPictureHover(LoadGameBitmap("picexithover"));
    }
    FUi.PicImage->setGeometry(FUi.PanelPic->ClientRect());
    FUi.PicImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FUi.PicExitBtn->move(478, 398);
    FUi.PicExitBtn->raise();
    FUi.PanelPic->show();
    FormActivate();
}

void TMainForm::ShowPlayField()
{
    if (FUi.PanelPic->isHidden())
        return;
    FUi.PanelUp->show();
    FUi.Panel1->show();
    FUi.PanelPic->hide();
    FUi.MainMenu1->show();
    ApplyZoom();
    for (int n = 1; n <= 10; ++n)
        addAction(FUi.LevMI[n]);
    FormActivate();
}

void TMainForm::SetDesignMode(bool on)
{
    FUi.PanelUp->SetBoxesVisible(!on);
    SetMenuEnabled(!on);
}

void TMainForm::ProgressChanged()
{
    // Kept as it goes, so that a kill or a power cut loses at most the level in play. A failure
    // here is met again, and reported, when the window closes.
    gameresume::Keep(FResumeFile, *FGame);
}

void TMainForm::ShowDesigner()
{
    if (!FDesignForm)
        return;
    FDesignForm->show();
    FDesignForm->raise();
    FDesignForm->activateWindow();
}
