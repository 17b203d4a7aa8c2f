#include "game/mainform.h"

#include "controls/drawbutton.h"
#include "designer/schemefiles.h"
#include "controls/palettepanel.h"
#include "game/gamekeys.h"
#include "game/polygon.h"
#include "game/settings.h"
#include "game/statusstrip.h"
#include "platform/dialogs.h"
#include "platform/errorreport.h"
#include "platform/resourcebitmap.h"
#include "scheme/levels.h"
#include "platform/recordstore.h"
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
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

using namespace gamegeo;

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::paintEvent(QPaintEvent* event)
{
    if (!OnPaint)
        return;
    QPainter p(this);
    OnPaint(p, event->rect());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp)
        OnMouseUp(event->button(), int(event->position().x()), int(event->position().y()));
}

// ---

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

QImage TMainForm::LoadGameBitmap(const QString& name)
{
    return platform::LoadResourceBitmap(QStringLiteral("R") + name.toUpper());
}

void TMainForm::DrawGameBitmap(QPainter& target, int x, int y, const QImage& bitmap)
{
    // True colour: the game palette has nothing to select; the copy is opaque.
    const auto mode = target.compositionMode();
    target.setCompositionMode(QPainter::CompositionMode_Source);
    target.drawImage(x, y, bitmap);
    target.setCompositionMode(mode);
}

TLogSchemeModel& TMainForm::SchemeModel() const
{
    return *FSchemeModel;
}

void TMainForm::FormCreate(bool start)
{
    setWindowTitle(QStringLiteral("Вентилон"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(213, 210, 205));
    setPalette(pal);

    QDir::setCurrent(QCoreApplication::applicationDirPath());

    BackBitmap = LoadGameBitmap("back");
    SwitchOffBitmap = LoadGameBitmap("switchoff");
    SwitchOnBitmap = LoadGameBitmap("switchon");
    TubeBitmap = LoadGameBitmap("tube");
    Segment10Bitmap = LoadGameBitmap("tubseg10");
    Segment5Bitmap = LoadGameBitmap("tubseg5");
    PillowBitmap = LoadGameBitmap("pillow");
    CrystalBitmap = LoadGameBitmap("diamond");
    for (int k = 1; k <= 4; ++k)
        CrashFrames[k] = LoadGameBitmap(QStringLiteral("diacrash%1").arg(k));
    for (int d = 0; d <= 10; ++d)
        DigitBitmaps[d] = LoadGameBitmap(QString::number(d));
    for (int d = 1; d <= 10; ++d)
        LevelDigitBitmaps[d] = LoadGameBitmap(QStringLiteral("%1b").arg(d));
    LevelMarkBitmap = LoadGameBitmap("level");
    ScoreMarkBitmap = LoadGameBitmap("score");
    JemsMarkBitmap = LoadGameBitmap("jems");

    CreateMenu();
    CreatePanels();
    GamePalette = CrystalBitmap.colorTable();
    // The window looks at every key before the control that has the focus.
    qApp->installEventFilter(this);

    FGame = std::make_unique<TGameModel>(gamepolygon::Network(*FSchemeModel), *FClock);
    FGame->SetView(this);
    FGame->ProgramFolder = QCoreApplication::applicationDirPath();
    FGame->SetSchemeText = [this](const QStringList& lines) { gamepolygon::SetScheme(*FSchemeModel, lines); };
    FGame->BuiltInScheme = [](int n) { return levels::LevelLines(n); };
    FSchemeFiles = std::make_unique<TGameSchemeFiles>(this, FGame->ProgramFolder);
    FSchemeFiles->LoadScheme = [this](const QStringList& lines) { LoadScheme(lines, true); };
    FSchemeFiles->SchemeLines = [this] { return FGame->SchemeLines(); };
    FSchemeFiles->SetCaption = [this](const QString& caption) { CaptionChanged(caption); };

    PanelUp->SetSpareCrystals(FGame->SpareCrystals());
    // What the layout gives the menu bar at this width, so the client area is exactly ours.
    const int menuHeight = MainMenu1->hasHeightForWidth() ? MainMenu1->heightForWidth(ClientWidth)
                                                          : MainMenu1->sizeHint().height();
    setFixedSize(ClientWidth, menuHeight + StripHeight + FieldHeight);

    if (start)
        FGame->Start([this] { LoadSettings(); });
}

void TMainForm::CreateMenu()
{
    MainMenu1 = new QMenuBar(this);
    setMenuBar(MainMenu1);
    LevelMI = MainMenu1->addMenu(QStringLiteral("Уровень"));
    LevelMI->menuAction()->setVisible(false);
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (int n = 1; n <= 10; ++n) {
        QAction* a = LevelMI->addAction(QStringLiteral("Уровень %1").arg(n));
        a->setCheckable(true);
        a->setData(n);
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key(Qt::Key_0 + n % 10)));
        // The submenu is never shown; its shortcuts act through the window.
        addAction(a);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] { Lev1MIClick(a); });
        LevMI[n] = a;
    }
    LevMI[1]->setChecked(true);
    RulesMI = MainMenu1->addAction(QStringLiteral("Правила"));
    DesgnMI = MainMenu1->addAction(QStringLiteral("Конструктор"));
    connect(DesgnMI, &QAction::triggered, this, [this] { DesgnMIClick(); });
    ToolMI = MainMenu1->addAction(QStringLiteral("Настройка"));
    RecMI = MainMenu1->addAction(QStringLiteral("Рекорды"));
    HelpMI = MainMenu1->addAction(QStringLiteral("?"));
    connect(RulesMI, &QAction::triggered, this, [this] { RulesMIClick(); });
    connect(HelpMI, &QAction::triggered, this, [this] { HelpMIClick(); });
    // A records store that cannot be written is reported here rather than unwinding the menu.
    connect(ToolMI, &QAction::triggered, this, [this] { platform::Guarded([this] { ToolMIClick(); }); });
    connect(RecMI, &QAction::triggered, this, [this] { platform::Guarded([this] { RecMIClick(); }); });
}

void TMainForm::CreatePanels()
{
    FClient = new QWidget(this);
    FClient->setAutoFillBackground(true);
    setCentralWidget(FClient);

    // The strip draws with the pictures already loaded here.
    TStatusBitmaps strip;
    strip.Back = BackBitmap;
    for (int d = 0; d <= 10; ++d)
        strip.Digits[d] = DigitBitmaps[d];
    strip.LevelMark = LevelMarkBitmap;
    strip.ScoreMark = ScoreMarkBitmap;
    strip.JemsMark = JemsMarkBitmap;
    strip.Crystal = CrystalBitmap;
    PanelUp = new TStatusStrip(strip, FClient);
    PanelUp->setGeometry(0, 0, ClientWidth, StripHeight);
    PanelUp->SetBitmap(BackBitmap);

    Panel1 = new QWidget(FClient);
    Panel1->setGeometry(0, StripHeight, ClientWidth, FieldHeight);

    SrcPB = new TPaintBox(Panel1);
    SrcPB->setObjectName(QStringLiteral("SrcPB"));
    SrcPB->setGeometry(0, 0, SwitchColumnWidth, FieldHeight);
    SrcPB->OnPaint = [this](QPainter& p, const QRect& r) {
        if (SwitchColumnImage.width() > 0)
            p.drawImage(r, SwitchColumnImage, r);
    };
    SrcPB->OnMouseUp = [this](Qt::MouseButton, int x, int y) { FGame->SrcPBMouseUp(x, y); };

    Polygon = gamepolygon::Create(Panel1, SwitchColumnWidth, FieldHeight, FSchemeModel, BackBitmap,
                                  LoadGameBitmap("logel"));
    Polygon->setObjectName(QStringLiteral("Polygon"));

    TermPB = new TPaintBox(Panel1);
    TermPB->setObjectName(QStringLiteral("TermPB"));
    const int termLeft = SwitchColumnWidth + gamepolygon::Width;
    TermPB->setGeometry(termLeft, 0, ClientWidth - termLeft, FieldHeight);
    TermPB->OnPaint = [this](QPainter& p, const QRect& r) {
        if (MechanismColumnImage.width() > 0)
            p.drawImage(r, MechanismColumnImage, r);
    };

    PanelPic = new TgwPalettePanel(FClient);
    PanelPic->setObjectName(QStringLiteral("PanelPic"));
    PanelPic->SetBevelOuter(TBevelCut::bvLowered);
    PanelPic->SetBevelInner(TBevelCut::bvNone);
    PanelPic->hide();
    // The reward picture is the largest of all; it is loaded when first shown.
    PicImage = new QLabel(PanelPic);
    PicExitBtn = new TgwDrawButton(PanelPic);
    PicExitBtn->SetPicture(LoadGameBitmap("picexit"));
    PicExitBtn->SetPictureHover(LoadGameBitmap("picexithover"));
    PicExitBtn->OnClick = [this](TgwDrawButton&) { PicExitBtnClick(); };
}

void TMainForm::LoadSettings()
{
    TGameSettings settings;
    settings.AnimFlag = FGame->AnimFlag;
    settings.AnimSpeed = FGame->AnimSpeed;
    settings.AltSchemes = FGame->AltSchemes;
    settings.Load(FGame->ProgramFolder, this);
    FGame->AnimFlag = settings.AnimFlag;
    FGame->AnimSpeed = settings.AnimSpeed;
    FGame->AltSchemes = settings.AltSchemes;
    LoadRecords(Records, platform::TRecordStore());
}

void TMainForm::SetMsgForm(TMsgForm* form)
{
    FMsgForm = form;
    if (FMsgForm)
        FMsgForm->SetLevelDigitBitmaps(QList<QImage>(LevelDigitBitmaps.begin(), LevelDigitBitmaps.end()));
}

void TMainForm::SetMenuEnabled(bool enabled)
{
    LevelMI->setEnabled(enabled);
    for (int n = 1; n <= 10; ++n)
        LevMI[n]->setEnabled(enabled);
    for (QAction* a : {RulesMI, DesgnMI, ToolMI, RecMI, HelpMI})
        a->setEnabled(enabled);
}

void TMainForm::SetStatusBoxesVisible(bool visible)
{
    PanelUp->SetBoxesVisible(visible);
}

void TMainForm::SetGateLabels(bool on)
{
    gamepolygon::SetHasLabels(Polygon, on);
}

void TMainForm::DesgnMIClick()
{
    if (Ask(platform::TMsgKind::Warning, QStringLiteral("При переходе в режим конструктора ваш результат не "
                                                        "сохранится. Открыть окно конструктора?"))
        == platform::TMsgResult::No)
        return;
    FGame->ScoreTimer().SetEnabled(false);
    SetStatusBoxesVisible(false);
    SetMenuEnabled(false);
    FGame->DrawCrystal(false, false);
    if (FDesignForm) {
        FDesignForm->show();
        FDesignForm->raise();
        FDesignForm->activateWindow();
    }
}

void TMainForm::OpenSchemeFile()
{
    FSchemeFiles->OpenAndPlay();
}

void TMainForm::EndDesignMode()
{
    SetStatusBoxesVisible(true);
    SetMenuEnabled(true);
    FGame->EndDesignMode();
}

void TMainForm::Lev1MIClick(QAction* item)
{
    item->setChecked(true);
    StartLevel(item->data().toInt(), true);
}

void TMainForm::ShowPlayField()
{
    PanelUp->show();
    Panel1->show();
    PanelPic->hide();
    MainMenu1->show();
    for (int n = 1; n <= 10; ++n)
        addAction(LevMI[n]);
}

void TMainForm::PicExitBtnClick()
{
    if (Ask(platform::TMsgKind::Confirmation, QStringLiteral("Будете играть еще, чтобы улучшить результат?"))
        != platform::TMsgResult::Yes) {
        close();
        return;
    }
    FGame->SetSpareCrystals(TGameModel::InitialSpares);
    ShowPlayField();
    FGame->SetScore(TGameModel::InitialScore);
    FormActivate();
    FGame->StartLevel(1, false);
    ScoreChanged();
    FGame->ScoreTimer().SetEnabled(true);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        QCoreApplication::quit();
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (FShownOnce)
        return;
    FShownOnce = true;
    // Centred on the screen the first time only; afterwards it stays where the player put it.
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        const QRect frame = frameGeometry();
        move(area.left() + (area.width() - frame.width()) / 2, area.top() + (area.height() - frame.height()) / 2);
    }
}

// --- Drawing for the game

void TMainForm::FillTile(QImage& image, const QRect& r) const
{
    QPainter p(&image);
    p.fillRect(r, QBrush(BackBitmap));
}

void TMainForm::PaintSwitchColumn()
{
    if (SwitchColumnImage.width() == 0)
        SwitchColumnImage = QImage(SrcPB->size(), QImage::Format_RGB32);
    FillTile(SwitchColumnImage, SwitchColumnImage.rect());
    {
        QPainter p(&SwitchColumnImage);
        for (int i = 0; i < FGame->SwitchCount(); ++i)
            if (FGame->Switches(i).Changed)
                p.drawImage(SrcPB->width() - SwitchOffBitmap.width(), FGame->SwitchPictureTop(i),
                            FGame->Switches(i).Value ? SwitchOnBitmap : SwitchOffBitmap);
    }
    SrcPB->update();
}

void TMainForm::PaintSwitch(int i)
{
    const QImage& pic = FGame->Switches(i).Value ? SwitchOnBitmap : SwitchOffBitmap;
    const QPoint at(SrcPB->width() - SwitchOffBitmap.width(), FGame->SwitchPictureTop(i));
    if (SwitchColumnImage.width() == 0)
        return;
    QPainter p(&SwitchColumnImage);
    p.drawImage(at, pic);
    SrcPB->update(QRect(at, pic.size()));
}

void TMainForm::DrawMechanismInto(QPainter& p, int i) const
{
    const TInOut& m = FGame->Mechanisms(i);
    const int bodyTop = TGameModel::MechanismTop(m.Y);
    const int platformTop = TGameModel::PlatformTop(m.Y);
    const int armEnd = BodyWidth + 4 * PieceWidth;
    DrawGameBitmap(p, 0, bodyTop, TubeBitmap);
    p.fillRect(QRect(BodyWidth, bodyTop, 4 * PieceWidth, BodyHeight), QBrush(BackBitmap));
    // The tip of a full arm reaches past the arm area over the body's rows; clear it as well.
    p.fillRect(QRect(armEnd, bodyTop, TipWidth, BodyHeight), QBrush(BackBitmap));
    p.fillRect(QRect(armEnd, platformTop, TipWidth + PlatformWidth, PlatformHeight), QBrush(BackBitmap));
    for (int k = 0; k < m.Extension; ++k)
        DrawGameBitmap(p, BodyWidth + k * PieceWidth, bodyTop, Segment10Bitmap);
    DrawGameBitmap(p, BodyWidth + m.Extension * PieceWidth, bodyTop, Segment5Bitmap);
    DrawGameBitmap(p, BodyWidth + m.Extension * PieceWidth + TipWidth, platformTop, PillowBitmap);
}

void TMainForm::PaintMechanismColumn()
{
    if (MechanismColumnImage.width() == 0)
        MechanismColumnImage = QImage(TermPB->size(), QImage::Format_RGB32);
    FillTile(MechanismColumnImage, MechanismColumnImage.rect());
    {
        QPainter p(&MechanismColumnImage);
        for (int i = 0; i < FGame->MechanismCount(); ++i)
            DrawMechanismInto(p, i);
        p.drawImage(CushionLeft, MechanismColumnImage.height() - PillowBitmap.height(), PillowBitmap);
    }
    TermPB->update();
}

void TMainForm::PaintMechanism(int i, bool step)
{
    if (MechanismColumnImage.width() == 0)
        return;
    {
        QPainter p(&MechanismColumnImage);
        DrawMechanismInto(p, i);
    }
    const int left = step ? BodyWidth : 0;
    TermPB->update(QRect(left, TGameModel::MechanismTop(FGame->Mechanisms(i).Y), StripWidth - left, BodyHeight));
}

void TMainForm::PaintCrystal(int x, int y, int picture, bool wider)
{
    if (MechanismColumnImage.width() == 0)
        return;
    const QRect r(x, y, CrystalBitmap.width() + (wider ? 1 : 0), CrystalBitmap.height());
    FillTile(MechanismColumnImage, r);
    if (picture >= 0) {
        QPainter p(&MechanismColumnImage);
        DrawGameBitmap(p, x, y, picture == 0 ? CrystalBitmap : CrashFrames[picture]);
    }
    TermPB->update(r);
}

// --- The rest of what the game asks of its window

void TMainForm::ScoreChanged()
{
    PanelUp->UpdateScoreImage(FGame->Score());
}

void TMainForm::SpareCrystalsChanged()
{
    PanelUp->SetSpareCrystals(FGame->SpareCrystals());
}

void TMainForm::LevelChanged(int /*previous*/)
{
    PanelUp->SetLevel(FGame->Level());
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
    return platform::Dialogs().Exec(FFinishForm) == QDialog::Accepted;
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
    close();
}

bool TMainForm::DesignerVisible()
{
    return FDesignForm && FDesignForm->isVisible();
}

void TMainForm::EnterRecord()
{
    const int place = EnterResult(Records, FGame->Score());
    if (place <= RecordCount)
        ShowRecords(place);
}

void TMainForm::SaveSettings()
{
    TGameSettings settings;
    settings.AnimFlag = FGame->AnimFlag;
    settings.AnimSpeed = FGame->AnimSpeed;
    settings.AltSchemes = FGame->AltSchemes;
    settings.Save(FGame->ProgramFolder);
    SaveRecords(Records, platform::TRecordStore());
}

void TMainForm::ToolMIClick()
{
    if (!FToolForm || !FToolForm->Execute(FGame->AnimFlag, FGame->AnimSpeed, FGame->AltSchemes))
        return;
    // A store that cannot be written throws here, and the level is then not restarted.
    SaveSettings();
    StartLevel(Level(), false);
}

void TMainForm::ShowRecords(int row)
{
    if (FRecForm)
        ::ShowRecords(*FRecForm, Records, row, [this] { SaveSettings(); });
}

void TMainForm::RulesMIClick()
{
    if (FHelpForm)
        FHelpForm->ShowHelp(QStringLiteral("RRULES"));
}

void TMainForm::HelpMIClick()
{
    if (FAboutBox)
        platform::Dialogs().Exec(FAboutBox);
}

bool TMainForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    switch (GameKeyCommand(key, modifiers)) {
    case TGameKey::None: return false;
    case TGameKey::OpenScheme: OpenSchemeFile(); return true;
    case TGameKey::Finish:
        // Once the reward panel shows, the game is over: a second finish would enter the same
        // result into the records table again.
        if (!PanelPic->isVisible())
            FinishGame();
        return true;
    case TGameKey::Rules: RulesMIClick(); return true;
    // The keys act even while their menu items are disabled, so they run the items' handlers
    // without going through the items.
    case TGameKey::Designer: Q_EMIT DesgnMI->triggered(); return true;
    case TGameKey::Settings: Q_EMIT ToolMI->triggered(); return true;
    }
    return false;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this) {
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
    const bool reward = PanelPic && PanelPic->isVisible();
    GamePalette = RealizeGamePalette(*this, reward, reward ? PicImage->pixmap().toImage() : QImage(),
                                     CrystalBitmap);
}

void TMainForm::ShowRewardPanel()
{
    // Without the menu its level shortcuts do not act either.
    MainMenu1->hide();
    for (int n = 1; n <= 10; ++n)
        removeAction(LevMI[n]);
    PanelUp->hide();
    Panel1->hide();
    PanelPic->setGeometry(0, 0, FClient->width(), height());
    if (PicImage->pixmap().isNull())
        PicImage->setPixmap(QPixmap::fromImage(LoadGameBitmap("picture")));
    PicImage->setGeometry(PanelPic->ClientRect());
    PicImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PicExitBtn->move(478, 398);
    PicExitBtn->raise();
    PanelPic->show();
    FormActivate();
}
