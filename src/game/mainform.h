// The game window: the status strip, the switch column, the scheme and the mechanism column,
// drawn for the game model it owns; closing it ends the program.
#pragma once

#include "designer/designhost.h"
#include "game/gamemodel.h"
#include "game/gametimer.h"
#include "game/polygon.h"
#include "game/records.h"
#include "game/settings.h"
#include "game/windowref.h"
#include "platform/language.h"

#include <QImage>
#include <QMainWindow>
#include <QMargins>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPainter;
class TgwDrawButton;
class TgwPalettePanel;
class TLogSchemeModel;
class TMsgForm;
class TStatusStrip;
class TFinishForm;
class TGameSchemeFiles;
class THelpForm;
class TRecForm;
class TToolForm;
class TAboutBox;
class TTruthTableTip;
class THintFlash;
class TgwZoomView;

// A drawing area without logic of its own: its owner paints it and hears its mouse releases.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr);
    std::function<void(QPainter&, const QRect& dirty)> OnPaint;
    std::function<void(Qt::MouseButton, int x, int y)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The window's controls, named as the rest of the program knows them.
struct TMainFormControls {
    QMenuBar* MainMenu1 = nullptr;
    QMenu* LevelMI = nullptr;
    std::array<QAction*, 11> LevMI{};  // 1..10
    QAction* RulesMI = nullptr;
    QAction* HintMI = nullptr;
    QAction* DesgnMI = nullptr;
    QAction* ToolMI = nullptr;
    QAction* RecMI = nullptr;
    QAction* HelpMI = nullptr;
    // The status strip with its six boxes.
    TStatusStrip* PanelUp = nullptr;
    QWidget* Panel1 = nullptr;
    TPaintBox* SrcPB = nullptr;
    // The scheme panel (a TgwLogScheme, see polygon.h); its model is SchemeModel().
    QWidget* Polygon = nullptr;
    TPaintBox* TermPB = nullptr;
    TgwPalettePanel* PanelPic = nullptr;  // sunken; the picture fills it inside the bevel
    QLabel* PicImage = nullptr;
    TgwDrawButton* PicExitBtn = nullptr;
};

// The game's pictures and the two columns drawn from them.
struct TGamePictures {
    QImage BackBitmap, SwitchOffBitmap, SwitchOnBitmap, TubeBitmap, Segment10Bitmap, Segment5Bitmap, PillowBitmap,
        CrystalBitmap;
    std::array<QImage, 5> CrashFrames;    // 1..4, each loaded when first drawn
    std::array<QImage, 11> DigitBitmaps;  // 0..10
    QImage LevelMarkBitmap, ScoreMarkBitmap, JemsMarkBitmap;
    QImage SwitchColumnImage, MechanismColumnImage;
};

class TMainForm : public QMainWindow, private IGameView, public IDesignHost {
    Q_OBJECT
public:
    // Size of the client area below the menu bar: the strip and the play field.
    static constexpr int ClientWidth = 592;
    static constexpr int StripHeight = 41;
    static constexpr int FieldHeight = 383;

    // clock: where the game's timers run; the program passes none (Qt's event loop), tests a
    // manual one. start: run the start of the program (the first level); tests may hold it back.
    explicit TMainForm(IGameClock* clock = nullptr, bool start = true);
    ~TMainForm() override;

    TGameModel& Game() { return *FGame; }
    const TGameModel& Game() const { return *FGame; }
    TLogSchemeModel& SchemeModel() const;
    // For tests and the windows that look at the game window: read, never rearranged.
    const TMainFormControls& Controls() const { return FUi; }
    const TGamePictures& Pictures() const { return FPics; }
    // The truth table shown beside a gate under the pointer.
    TTruthTableTip& TruthTableTip() const { return *FTruthTip; }
    // "Подсказка" and F4: the switch the shortest safe solution clicks next blinks, for
    // HintCost points; a level with no safe way down says so in the notice window.
    void HintMIClick();
    THintFlash& HintFlash() const { return *FHintFlash; }
    // Where a game in progress is kept when the window closes, for the next start to continue.
    const QString& ResumeFile() const { return FResumeFile; }

    // The window enlarged 1..4 times (Ctrl+= and Ctrl+-), kept in the settings file; the client
    // area is drawn as it is at 1 and shown with each pixel a square of pixels.
    int Zoom() const { return FZoom; }
    void SetZoom(int zoom);
    // Ctrl+=: one step larger, unless the window would then no longer fit whole (frame
    // included) in the screen's available area.
    void ZoomIn();
    // The largest zoom whose window fits whole in the available area; 1 at least.
    int FittingZoom() const;
    // Where a game window may lie: the available area of its screen, unless this says
    // otherwise for every game window (tests stand in a screen of their own).
    static inline std::function<QRect()> OnAvailableArea;
    QRect AvailableArea() const;
    // F11: full screen, the client area enlarged as far as it fits whole, and back.
    void SetFullScreen(bool on);
    bool FullScreen() const { return FFullScreen; }
    // How many times the client area is shown enlarged now: the zoom, or full screen's.
    int ShownFactor() const;
    // Shows the enlarged client area while the factor is above 1 or the window is full screen.
    TgwZoomView& ZoomView() const { return *FZoomView; }
    // The client area: the strip, the play field and the reward panel, at 1.
    QWidget* Client() const { return FClient; }
    // The zoom a first start picks by itself: 2 or more on a screen at least three times the
    // window's height, as large as leaves a third of the screen free, else 1.
    static int AutoZoom(const QSize& available, const QSize& window);

    // Pictures: "R" + name in upper case from the resources, and the opaque copy of a picture.
    static QImage LoadGameBitmap(const QString& name);
    // Several at once, decoded side by side.
    static QList<QImage> LoadGameBitmaps(const QStringList& names);
    static void DrawGameBitmap(QPainter& target, int x, int y, const QImage& bitmap);

    // Level flow, for the menu, the settings and the designer.
    void StartLevel(int level, bool ask) { FGame->StartLevel(level, ask); }
    void LoadScheme(const QStringList& lines, bool showCrystal) override { FGame->LoadScheme(lines, showCrystal); }
    int CurrentSchemeLine() const override { return FGame->CurrentSchemeLine(); }
    int Level() const { return FGame->Level(); }
    int Score() const { return FGame->Score(); }
    int SpareCrystals() const { return FGame->SpareCrystals(); }
    void FinishGame() { FGame->FinishGame(); }
    // The designer window has closed: the strip and menu come back and a new game starts.
    // While the program ends no new game starts behind the closing windows.
    void EndDesignMode() override
    {
        if (!FClosing)
            FGame->EndDesignMode();
    }
    // "Конструктор" and F2: designer mode, after the question.
    void DesgnMIClick() { FGame->EnterDesignMode(); }
    // The hidden key: a scheme file chosen in the open dialog is played at once.
    void OpenSchemeFile();

    // The settings live in the model: Game().Settings.
    // Reads the settings file and the records store at start-up.
    void LoadSettings();
    // Writes the settings file and the records store.
    void SaveSettings();

    // Windows made after this one, or on their first use; none of them is owned.
    void SetMsgForm(TWindowRef<TMsgForm> form);
    void SetFinishForm(TWindowRef<TFinishForm> form);
    void SetDesignForm(TWindowRef<QWidget> form);
    void SetHelpForm(TWindowRef<THelpForm> form);
    void SetAboutBox(TWindowRef<TAboutBox> box) { FAboutBox = std::move(box); }
    void SetRecForm(TWindowRef<TRecForm> form) { FRecForm = std::move(form); }
    void SetToolForm(TWindowRef<TToolForm> form) { FToolForm = std::move(form); }
    // The help window, made now when it has not been yet (the designer shares it).
    THelpForm* HelpForm() { return FHelpForm.Get(); }

    // The menu and the reward panel.
    void Lev1MIClick(QAction* item);
    void PicExitBtnClick() { FGame->RewardExit(); }
    // "Правила" and F1: the rules in the help window; "?": the about box.
    void RulesMIClick();
    void HelpMIClick();
    // "Настройка" and F3: the settings dialog; after OK the settings are saved and the current
    // level starts again.
    void ToolMIClick();
    // "Рекорды": the records table with nothing to type.
    void RecMIClick() { ShowRecords(0); }
    // The records dialog with row (0 for none) open for a name; its closing saves.
    void ShowRecords(int row);
    // The window's keys, seen before any of its controls; true when the key was used.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The window became active, or the reward panel came or went: the game palette is chosen
    // and realized and everything repainted.
    void FormActivate();
    // Enables or disables the six top menu items (designer mode).
    void SetMenuEnabled(bool enabled);
    // The gates' name labels on the scheme panel (shown while the designer is open).
    void SetGateLabels(bool on) override;

    // The palette the game's pictures share: the reward picture's while it shows, else the
    // crystal's.
    const QList<QRgb>& GamePalette() const { return FGamePalette; }
    // The ten best results, scrambled as the records store keeps them.
    TRecords& Records() { return FRecords; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // IGameView
    void PaintSwitchColumn() override;
    void PaintSwitch(int i) override;
    void PaintMechanismColumn() override;
    void PaintMechanism(int i, bool step) override;
    void PaintCrystal(int x, int y, int picture, bool wider) override;
    void ScoreChanged() override;
    void SpareCrystalsChanged() override;
    void LevelChanged(int previous) override;
    void CaptionChanged(const QString& caption) override;
    void ShowLevelMessage(int level) override;
    void ShowCrashMessage() override;
    bool ShowFinishWindow() override;
    platform::TMsgResult Ask(platform::TMsgKind kind, const QString& text) override;
    void ErrorBox(const QString& text) override;
    void CloseGame() override;
    bool DesignerVisible() override;
    void EnterRecord() override;
    void ShowRewardPanel() override;
    void ShowPlayField() override;
    void SetDesignMode(bool on) override;
    void ShowDesigner() override;
    void ProgressChanged() override;

    // The window is kept above the game window by the window manager (transient for it), not
    // above every window of the desktop.
    void KeepOverGameWindow(QWidget* window);
    void FormCreate(bool start);
    // At start: offers the kept game, and continues it when the player says yes.
    bool OfferResume();
    void LoadPictures();
    void CreateMenu();
    void CreatePanels();
    void CreateRewardPanel();
    void FillTile(QImage& image, const QRect& r) const;
    // Puts the client area where the zoom and full screen want it and sizes the window to it.
    void ApplyZoom();
    // The window's size at a zoom, without the frame.
    QSize WindowSizeAt(int zoom) const;
    // The window manager's frame around the window, once known (none before the first show).
    QMargins FrameMargins() const;
    // Centres the window, frame included, on its screen at the first show, at a zoom that fits.
    void PlaceFirstTime();
    // The window's size at its zoom and its place from before full screen, back.
    void LeaveFullScreenNow();
    void RestoreNormalPlace();
    // The notice and the finish window, once made, grow with the picture they stand over.
    void ZoomCalledWindows();
    int MenuHeight(int width) const;
    // The settings file only; false when it could not be written (the player was told).
    bool SaveSettingsFile();
    void SaveRecordsFile();
    void DrawMechanismInto(QPainter& p, int i) const;

    TMainFormControls FUi;
    TGamePictures FPics;
    QList<QRgb> FGamePalette;
    TRecords FRecords;
    // The table and the settings as their files held them when last read or written: a save
    // writes only what this copy changed since.
    TRecords FRecordsRead;
    TGameSettings FSettingsInFile;
    TLogSchemeModel* FSchemeModel = nullptr;  // owned by Polygon
    std::unique_ptr<IGameClock> FOwnClock;
    IGameClock* FClock = nullptr;
    std::unique_ptr<TGameModel> FGame;
    TWindowRef<TMsgForm> FMsgForm;
    TWindowRef<TFinishForm> FFinishForm;
    TWindowRef<QWidget> FDesignForm;
    std::unique_ptr<TGameSchemeFiles> FSchemeFiles;
    TWindowRef<THelpForm> FHelpForm;
    TWindowRef<TAboutBox> FAboutBox;
    TWindowRef<TRecForm> FRecForm;
    TWindowRef<TToolForm> FToolForm;
    QWidget* FClient = nullptr;
    TTruthTableTip* FTruthTip = nullptr;  // owned by FClient
    THintFlash* FHintFlash = nullptr;     // owned by Panel1
    TgwZoomView* FZoomView = nullptr;     // owned by this window, the client area's home while zoomed
    int FZoom = 1;
    bool FFullScreen = false;
    bool FNormalPending = false;  // left full screen, the compositor has yet to say so
    QRect FNormalPlace;           // the client area's place on the screen before full screen
    int FMenuHeight = 0;          // at the client area's width
    QString FResumeFile;
    bool FGameEnded = false;  // the game was finished or lost: nothing is kept on closing
    bool FShownOnce = false;
    mutable QMargins FLastFrameMargins;
    bool FClosing = false;      // the designer is being closed on the way out
    QList<QWidget*> FKeptOver;  // windows transient for this one
};
