// The rules of the game with no window: levels, switches, mechanisms, the crystal and the score.
// It drives a pipe network (the scheme) and tells its view what to draw.
#pragma once

#include "game/gametimer.h"
#include "game/hint.h"
#include "game/settings.h"
#include "platform/dialogs.h"
#include "platform/picturesizes.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>

class TPipeNetwork;

// One switch or one mechanism.
struct TInOut {
    QString Name;
    bool Value = false;    // switch: on; mechanism: its terminal has current
    bool Changed = false;  // switch: to be redrawn; mechanism: Value changed at the last reading
    int X = 0;
    int Y = 0;
    int Order = -1;     // mechanisms: rank from the top, -1 while unranked
    int Extension = 0;  // mechanisms: arm pieces shown, 0 retracted .. 4 extended
    TGameTimer* Timer = nullptr;
};

// Sizes of the pictures and columns the rules are laid out with.
namespace gamegeo {
constexpr int ColumnHeight = 383;
constexpr int SwitchColumnWidth = 59;
constexpr int MechanismColumnWidth = 192;
constexpr int SwitchWidth = platform::PictureSize("RSWITCHOFF").Width;
constexpr int SwitchHeight = platform::PictureSize("RSWITCHOFF").Height;
constexpr int BodyWidth = platform::PictureSize("RTUBE").Width;
constexpr int BodyHeight = platform::PictureSize("RTUBE").Height;
constexpr int PieceWidth = platform::PictureSize("RTUBSEG10").Width;
constexpr int TipWidth = platform::PictureSize("RTUBSEG5").Width;
constexpr int PlatformWidth = platform::PictureSize("RPILLOW").Width;
constexpr int PlatformHeight = platform::PictureSize("RPILLOW").Height;
constexpr int CrystalWidth = platform::PictureSize("RDIAMOND").Width;
constexpr int CrystalHeight = platform::PictureSize("RDIAMOND").Height;
// Right end of a fully extended platform.
constexpr int StripWidth = BodyWidth + 4 * PieceWidth + TipWidth + PlatformWidth;  // 155
constexpr int CrystalX = StripWidth - 23 - CrystalWidth / 2;                       // 117
constexpr int CushionLeft = BodyWidth + 4 * PieceWidth + TipWidth;                 // 110
constexpr int CushionTop = ColumnHeight - PlatformHeight;                          // 360
constexpr int MaxInOuts = 20;
}  // namespace gamegeo

// What the game asks of the window that shows it. Every hook has a harmless default so a
// model can run headless (tests, the scheme checker).
class IGameView {
public:
    virtual ~IGameView() = default;
    // Switch column refilled and every switch drawn; one switch redrawn.
    virtual void PaintSwitchColumn() {}
    virtual void PaintSwitch(int /*i*/) {}
    // Mechanism column refilled, every mechanism at its extension, the cushion drawn.
    virtual void PaintMechanismColumn() {}
    // One mechanism drawn at its extension; step: only the arm side changed.
    virtual void PaintMechanism(int /*i*/, bool /*step*/) {}
    // The crystal-sized place at (x, y) refilled with the background (wider by one pixel when
    // asked), then picture drawn there: 0 the crystal, 1..4 a crash frame, -1 nothing.
    virtual void PaintCrystal(int /*x*/, int /*y*/, int /*picture*/, bool /*wider*/ = false) {}
    virtual void ScoreChanged() {}
    virtual void SpareCrystalsChanged() {}
    virtual void LevelChanged(int /*previous*/) {}
    virtual void CaptionChanged(const QString& /*caption*/) {}
    virtual void ShowLevelMessage(int /*level*/) {}
    virtual void ShowCrashMessage() {}
    // The end-of-game window; true for "Ещё раз!".
    virtual bool ShowFinishWindow() { return true; }
    virtual platform::TMsgResult Ask(platform::TMsgKind /*kind*/, const QString& /*text*/)
    {
        return platform::TMsgResult::Yes;
    }
    virtual void ErrorBox(const QString& /*text*/) {}
    // Closing the game window ends the program.
    virtual void CloseGame() {}
    virtual bool DesignerVisible() { return false; }
    // After the tenth level: the records table, then the reward panel.
    virtual void EnterRecord() {}
    virtual void ShowRewardPanel() {}
    // The reward panel gives way to the strip, the play field and the menu.
    virtual void ShowPlayField() {}
    // Designer mode: the strip's boxes hidden and the menu disabled while on.
    virtual void SetDesignMode(bool /*on*/) {}
    // The designer window comes up (designer mode has begun).
    virtual void ShowDesigner() {}
    // What a game to come back to would hold has changed: a level began, a crystal breaks, the
    // game ended or was left for the designer.
    virtual void ProgressChanged() {}
};

// The game at rest between two clicks, apart from the network's values: one bit per switch and
// per mechanism (its value), and the crystal's rank.
struct TRestState {
    quint32 Switches = 0;
    quint32 Mechanisms = 0;
    int CrystalLevel = 0;
};

class TGameModel {
public:
    static constexpr int LevelCount = levels::LevelCount;
    // For each level 1..LevelCount the built-in scheme it plays; [0] unused.
    using TLevelOrder = std::array<int, LevelCount + 1>;
    static constexpr int MaxInOuts = gamegeo::MaxInOuts;
    static constexpr int InitialScore = 1000;
    static constexpr int InitialSpares = 4;
    static constexpr int CrashPenalty = 200;
    static constexpr int HintCost = 50;
    // The hint count stops here rather than overflow.
    static constexpr int MaxHints = 1000000;

    // Neither is owned; both must outlive the model.
    TGameModel(TPipeNetwork& network, IGameClock& clock);
    ~TGameModel();
    TGameModel(const TGameModel&) = delete;
    TGameModel& operator=(const TGameModel&) = delete;

    void SetView(IGameView* view) { FView = view ? view : &FNoView; }
    IGameView& View() const { return *FView; }
    TPipeNetwork& Network() const { return FNetwork; }

    // Writes scheme text into the network (translates and rebuilds it); throws on a faulty
    // text. The window sets this to the scheme component's Scheme; without it the text is taken
    // as a pipe map.
    std::function<void(const QStringList&)> SetSchemeText;
    // The lines of built-in scheme n (1..10).
    std::function<QStringList(int)> BuiltInScheme;
    // When set, a solved level calls this instead of going on to the next level.
    std::function<void()> LevelSolvedHandler;

    // What the player set: the animation and its speed, per level a scheme file that replaces
    // the built-in one (and the window's own language and size, which the game does not read).
    TGameSettings Settings;
    // Relative scheme file names are resolved against this folder.
    QString ProgramFolder;

    // Start of the program: the score counted down once, the level order, level 1. loadSettings
    // runs between the first score tick and the level order; resume runs after the level order
    // and may continue a kept game instead of level 1 (true when it did).
    void Start(const std::function<void()>& loadSettings = {}, const std::function<bool()>& resume = {});

    // Levels 1-3 in place, 4-6 and 7-10 shuffled within their groups; seed 0 takes the clock.
    void BuildLevelOrder(quint32 seed = 0);
    int LevelOrder(int level) const { return FLevelOrder.at(level); }
    void SetLevelOrder(const TLevelOrder& order) { FLevelOrder = order; }

    // Asks first when ask is true. A scheme file that cannot be read shows "Не удалось найти
    // файл '%s'" and leaves the level as it was; a faulty one is reported with its line and the
    // level's built-in scheme is played instead.
    void StartLevel(int level, bool ask);
    // Plays the lines of a scheme file outside the level order; a faulty text is reported with
    // its line and the scheme shown before is set up again (false then).
    bool PlaySchemeFile(const QString& name, const QStringList& lines);
    // Sets the game up for a scheme; a faulty text throws (the records are then cleared).
    void LoadScheme(const QStringList& lines, bool showCrystal);
    void PolygonProcessLine(int lineNo) { FCurrentSchemeLine = lineNo; }

    // Switches.
    void ReadSwitches();
    void DrawSwitchColumn();
    void DrawSwitch(int i);
    void SwitchAllOff();
    // The click at (x, y) in the switch column; ignored while the crystal falls or breaks.
    void SrcPBMouseUp(int x, int y);
    // Toggles switch i as a click in its box does; false when the click is shut out.
    bool ClickSwitch(int i);
    // Top of switch i's picture, moved apart from crowding neighbours.
    int SwitchPictureTop(int i) const;
    int SwitchBoxTop(int i) const { return FSwitches[i].Y - gamegeo::SwitchWidth / 2 + 2; }
    // The index in the network's sources of the switch named name (letter case ignored).
    int SourceOf(const QString& name) const;

    // Mechanisms.
    void ReadMechanisms();
    void PolygonChange();
    void UpdateMechanism(int i, bool step);
    void DrawMechanismColumn();
    // Index of the mechanism of this rank, -1 outside 0..MechanismCount-1.
    int MechanismAt(int rank) const;
    static int MechanismTop(int y) { return y - gamegeo::BodyHeight / 2 + 3; }
    static int PlatformTop(int y) { return y - gamegeo::PlatformHeight / 2 + 2; }

    // The crystal.
    void DrawCrystal(bool show, bool force);
    void CrystalStep();
    int CrystalTopAt(int rank) const;

    // Score.
    void ScoreTimerTimer();
    // End of a game with all ten levels solved; nothing once the game is over.
    void FinishGame();
    // A new game: level 1, the full score and spare crystals, the score running, the play
    // field back in place of the reward panel.
    void NewGame();
    // The reward panel's exit: asks whether to play again; a new game, else the window closes.
    void RewardExit();
    // Asks, then stops the score, hides the crystal and shows the designer; false when declined.
    bool EnterDesignMode();
    // The designer has closed: a new game at level 1, the crystal drawn at once.
    void EndDesignMode();
    bool DesignMode() const { return FDesignMode; }
    // From the end of a game (the reward panel) until a new game begins.
    bool GameOver() const { return FGameOver; }

    // State.
    const QStringList& SchemeLines() const { return FSchemeLines; }
    const TInOut& Switches(int i) const { return FSwitches.at(i); }
    int SwitchCount() const { return FSwitchCount; }
    const TInOut& Mechanisms(int i) const { return FMechanisms.at(i); }
    int MechanismCount() const { return FMechanismCount; }
    int Level() const { return FLevel; }
    int Score() const { return FScore; }
    void SetScore(int score);
    int SpareCrystals() const { return FSpareCrystals; }
    void SetSpareCrystals(int spares);
    // Hints taken in this game.
    int Hints() const { return FHints; }
    void SetHints(int hints) { FHints = std::clamp(hints, 0, MaxHints); }
    // A hint was given: it costs HintCost points (the score stays at 0 or above) and is counted.
    void UseHint();
    // Only a game at rest can be advised: not over, not in the designer, the crystal neither
    // falling nor breaking, and a switch to click.
    bool HintPossible() const;
    // The next click of the shortest safe solution from here; when it names a switch of the
    // level, that switch's index goes to switchIndex and the hint is charged, else switchIndex
    // is -1 and nothing is charged. The search may take a moment.
    gamehint::THint TakeHint(int& switchIndex);
    // The switches clicked since the scheme was loaded, in order; a crash's restart keeps them,
    // since the gates' memory outlives it.
    const QStringList& LevelClicks() const { return FLevelClicks; }
    int CrystalLevel() const { return FCrystalLevel; }
    int CrystalX() const { return FCrystalX; }
    int CrystalY() const { return FCrystalY; }
    bool Crashed() const { return FCrashed; }
    bool Busy() const { return FBusy; }
    // From the start of a crash until the level restarts (or a new game began).
    bool InCrash() const { return FInCrash; }
    bool Falling() const;
    int CurrentSchemeLine() const { return FCurrentSchemeLine; }
    const QString& Caption() const { return FCaption; }
    // Counts for the scheme checker.
    int CrashCount() const { return FCrashCount; }

    // For a search that comes back to states it has seen: the state at rest, and putting it back
    // (arms at their ends, nothing falling or moving, nothing drawn) once the network's values are.
    TRestState RestState() const;
    void RestoreRestState(const TRestState& state);

    TGameTimer& ScoreTimer() { return *FScoreTimer; }
    TGameTimer& FallTimer() { return *FFallTimer; }
    TGameTimer& CrashTimer() { return *FCrashTimer; }
    TGameTimer& MechanismTimer(int i) { return *FMechTimers.at(i); }

private:
    void SetCaption(const QString& caption);
    void Crash();
    void ShowCrashFrame(const QPoint& at, int picture, int ms);
    void LevelSolved();
    void StopMotion();
    void ClearRecordsAfterFailure();
    QStringList ReadSchemeFile(const QString& name) const;
    // "Ошибка в схеме 'name', строка N: what" for a fault met while setting up the lines.
    QString SchemeErrorText(const QString& name, const std::exception& error) const;
    void SetUpLevel(int level, const QStringList& lines, const QString& caption);

    TPipeNetwork& FNetwork;
    IGameClock& FClock;
    IGameView FNoView;
    IGameView* FView = &FNoView;

    QStringList FSchemeLines;
    std::array<TInOut, MaxInOuts> FSwitches;
    int FSwitchCount = 0;
    std::array<TInOut, MaxInOuts> FMechanisms;
    int FMechanismCount = 0;
    int FLevel = 1;
    TLevelOrder FLevelOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    int FScore = InitialScore;
    int FHints = 0;
    QStringList FLevelClicks;
    int FSpareCrystals = InitialSpares;
    int FCrystalLevel = 0;
    int FCrystalX = gamegeo::CrystalX;
    int FCrystalY = 0;
    bool FCrashed = false;
    bool FBusy = false;
    bool FInCrash = false;
    bool FCrashWaitOver = false;
    bool FCrashOnShow = false;     // the crash frames are drawn (no scheme set up since it began)
    bool FCrashCancelled = false;  // the game ended during the crash animation
    int FCurrentSchemeLine = 0;
    int FCrashCount = 0;
    bool FDesignMode = false;
    bool FGameOver = false;
    QString FCaption;

    std::unique_ptr<TGameTimer> FScoreTimer;
    std::unique_ptr<TGameTimer> FFallTimer;
    std::unique_ptr<TGameTimer> FCrashTimer;
    std::array<std::unique_ptr<TGameTimer>, MaxInOuts> FMechTimers;
};
