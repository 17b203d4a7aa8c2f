#include "game/gamemodel.h"

#include "pipes/pipenetwork.h"
#include "platform/codec.h"
#include "platform/errors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

using namespace gamegeo;
using platform::TMsgKind;
using platform::TMsgResult;

namespace {

// Half-way values go to the even neighbour.
int RoundHalfEven(double v)
{
    return int(std::nearbyint(v));
}

}  // namespace

TGameModel::TGameModel(TPipeNetwork& network, IGameClock& clock) : FNetwork(network), FClock(clock)
{
    FScoreTimer = FClock.NewTimer();
    FScoreTimer->SetInterval(1000);
    FScoreTimer->OnTimer = [this] { ScoreTimerTimer(); };

    FFallTimer = FClock.NewTimer();
    FFallTimer->SetInterval(50);
    FFallTimer->Tag = -1;
    FFallTimer->OnTimer = [this] { CrystalStep(); };

    FCrashTimer = FClock.NewTimer();
    FCrashTimer->OnTimer = [this] {
        FCrashTimer->SetEnabled(false);
        FCrashWaitOver = true;
    };

    for (int i = 0; i < MaxInOuts; ++i) {
        FMechTimers[i] = FClock.NewTimer();
        FMechTimers[i]->SetInterval(50);
        FMechTimers[i]->Tag = i;
        FMechTimers[i]->OnTimer = [this, i] { UpdateMechanism(i, true); };
        FMechanisms[i].Timer = FMechTimers[i].get();
    }
    FCrystalY = CrystalTopAt(0);

    FNetwork.OnChange = [this](TPipeNetwork&) { PolygonChange(); };
    FNetwork.OnProcessLine = [this](TPipeNetwork&, int lineNo) { PolygonProcessLine(lineNo); };
}

TGameModel::~TGameModel()
{
    FNetwork.OnChange = nullptr;
    FNetwork.OnProcessLine = nullptr;
}

void TGameModel::Start(const std::function<void()>& loadSettings, const std::function<bool()>& resume)
{
    FSpareCrystals = InitialSpares;
    FScore = InitialScore;
    ScoreTimerTimer();
    FScoreTimer->SetEnabled(true);
    if (loadSettings)
        loadSettings();
    BuildLevelOrder();
    if (resume && resume())
        return;
    StartLevel(1, false);
}

void TGameModel::BuildLevelOrder(quint32 seed)
{
    for (int n = 1; n <= LevelCount; ++n)
        FLevelOrder[n] = n;
    QRandomGenerator rnd(seed ? seed : quint32(QDateTime::currentMSecsSinceEpoch()));
    for (int k = 0; k < 10; ++k)
        std::swap(FLevelOrder[rnd.bounded(4, 7)], FLevelOrder[rnd.bounded(4, 7)]);
    for (int k = 0; k < 10; ++k)
        std::swap(FLevelOrder[rnd.bounded(7, LevelCount + 1)], FLevelOrder[rnd.bounded(7, LevelCount + 1)]);
}

void TGameModel::SetCaption(const QString& caption)
{
    FCaption = caption;
    FView->CaptionChanged(caption);
}

void TGameModel::SetScore(int score)
{
    FScore = std::max(0, score);
    FView->ScoreChanged();
}

void TGameModel::UseHint()
{
    FHints = std::min(FHints + 1, MaxHints);
    SetScore(FScore - HintCost);
}

bool TGameModel::HintPossible() const
{
    return !GameOver() && !DesignMode() && !InCrash() && !Falling() && SwitchCount() > 0;
}

gamehint::THint TGameModel::TakeHint(int& switchIndex)
{
    switchIndex = -1;
    const gamehint::THint hint = gamehint::NextClick(SchemeLines(), LevelClicks());
    if (hint.Kind != gamehint::THintKind::Click)
        return hint;
    for (int k = 0; k < SwitchCount(); ++k)
        if (Switches(k).Name.compare(hint.Switch, Qt::CaseInsensitive) == 0)
            switchIndex = k;
    if (switchIndex >= 0)
        UseHint();
    return hint;
}

void TGameModel::SetSpareCrystals(int spares)
{
    FSpareCrystals = spares;
    FView->SpareCrystalsChanged();
}

QStringList TGameModel::ReadSchemeFile(const QString& name) const
{
    QString path = name;
    if (QFileInfo(path).isRelative() && !ProgramFolder.isEmpty())
        path = QDir(ProgramFolder).filePath(path);
    QString text, why;
    if (platform::ReadTextFile(path, text, &why))
        return platform::SplitLines(text);
    // What is there but cannot be played (a folder, a FIFO, a device) says what it is.
    if (QFileInfo::exists(path))
        throw EVentilonError(
            FormatMsg(QCoreApplication::translate("TGameModel", "Не удалось прочитать файл '%s'"), name) +
            QLatin1Char('\n') + why);
    throw EVentilonError(FormatMsg(QCoreApplication::translate("TGameModel", "Не удалось найти файл '%s'"), name));
}

QString TGameModel::SchemeErrorText(const QString& name, const std::exception& error) const
{
    const auto* own = dynamic_cast<const EVentilonError*>(&error);
    const QString what = own ? own->Message() : QString::fromLocal8Bit(error.what());
    const QString file = QFileInfo(name).fileName();
    // A fault found after the lines were read names no line of the text.
    if (FCurrentSchemeLine >= 0 && FCurrentSchemeLine < FSchemeLines.size())
        return QCoreApplication::translate("TGameModel", "Ошибка в схеме '%1', строка %2: %3")
            .arg(file)
            .arg(FCurrentSchemeLine + 1)
            .arg(what);
    return QCoreApplication::translate("TGameModel", "Ошибка в схеме '%1': %2").arg(file, what);
}

void TGameModel::SetUpLevel(int level, const QStringList& lines, const QString& caption)
{
    FSchemeLines = lines;
    SetCaption(caption);
    const int previous = FLevel;
    FLevel = level;
    FView->LevelChanged(previous);
    LoadScheme(FSchemeLines, true);
}

void TGameModel::StartLevel(int level, bool ask)
{
    // Behind the reward panel no level starts; a new game comes first.
    if (level < 1 || level > LevelCount || FGameOver)
        return;
    if (ask && FView->Ask(TMsgKind::Warning,
                          FormatMsg(QCoreApplication::translate("TGameModel",
                                                                "Вы действительно хотите перейти на уровень %d?"),
                                    level)) != TMsgResult::Yes)
        return;
    const QString alt = Settings.AltSchemes[level];
    bool played = false;
    if (!alt.isEmpty()) {
        // The file is read whole before anything changes, so a missing one leaves the level as it was.
        QStringList lines;
        try {
            lines = ReadSchemeFile(alt);
        } catch (const EVentilonError& e) {
            FView->ErrorBox(e.Message());
            return;
        }
        // A faulty one is reported where it is wrong, and the level's own scheme is played.
        try {
            SetUpLevel(level, lines,
                       QCoreApplication::translate("TGameModel", "Вентилон: схема ") + QFileInfo(alt).fileName());
            played = true;
        } catch (const std::exception& e) {
            FView->ErrorBox(SchemeErrorText(alt, e));
        }
    }
    try {
        if (!played) {
            if (!BuiltInScheme)
                throw EVentilonError(QCoreApplication::translate("TGameModel", "Нет встроенных схем"));
            SetUpLevel(level, BuiltInScheme(FLevelOrder[level]), QCoreApplication::translate("TGameModel", "Вентилон"));
        }
        FView->ShowLevelMessage(FLevel);
        FScoreTimer->SetEnabled(true);
        FView->ProgressChanged();
    } catch (const std::exception&) {
        FView->ErrorBox(FormatMsg(QCoreApplication::translate("TGameModel", "Не удалось найти файл '%s'"), QString()));
    }
}

bool TGameModel::PlaySchemeFile(const QString& name, const QStringList& lines)
{
    const QStringList shown = FSchemeLines;
    try {
        LoadScheme(lines, true);
        return true;
    } catch (const std::exception& e) {
        FView->ErrorBox(SchemeErrorText(name, e));
    }
    // The scheme that was shown comes back, set up afresh.
    try {
        LoadScheme(shown, true);
    } catch (const std::exception&) {
    }
    return false;
}

void TGameModel::StopMotion()
{
    // A fall or an arm travel of the old scheme must not go on in the new one.
    FFallTimer->SetEnabled(false);
    FFallTimer->Tag = -1;
    for (auto& t : FMechTimers)
        t->SetEnabled(false);
}

void TGameModel::ClearRecordsAfterFailure()
{
    // The records would name sources of a half-built network; play stays off until a good set-up.
    FSwitchCount = 0;
    FMechanismCount = 0;
    FCrystalLevel = 0;
    FCrashed = false;
    FBusy = false;
    FView->PaintSwitchColumn();
    FView->PaintMechanismColumn();
}

void TGameModel::LoadScheme(const QStringList& lines, bool showCrystal)
{
    FBusy = true;
    if (&lines != &FSchemeLines)
        FSchemeLines = lines;
    FLevelClicks.clear();
    for (auto& s : FSwitches) {
        s.Value = false;
        s.Changed = true;
    }
    for (auto& m : FMechanisms) {
        m.Value = false;
        m.Changed = true;
        m.Extension = 0;
    }
    StopMotion();
    FCrashOnShow = false;
    FNetwork.SetAnimate(false);
    try {
        const auto write =
            SetSchemeText
                ? SetSchemeText
                : std::function<void(const QStringList&)>([this](const QStringList& l) { FNetwork.SetMapList(l); });
        write(QStringList());
        write(FSchemeLines);
        ReadSwitches();
        DrawSwitchColumn();
        SwitchAllOff();
        ReadMechanisms();
        DrawMechanismColumn();
    } catch (...) {
        ClearRecordsAfterFailure();
        throw;
    }
    FBusy = false;
    FCrystalLevel = 0;
    FCrashed = false;
    if (showCrystal)
        DrawCrystal(true, false);
    else
        FCrystalY = CrystalTopAt(0);
    FNetwork.SetPeriod(AnimPeriodForSpeed(Settings.AnimSpeed));
    FNetwork.SetAnimate(Settings.AnimFlag);
}

// --- Switches

void TGameModel::ReadSwitches()
{
    FSwitchCount = 0;
    const auto& sources = FNetwork.Sources();
    for (int k = 0; k < int(sources.size()); ++k) {
        const QString name = sources[k].Name.trimmed();
        if (name.isEmpty())
            continue;
        if (FSwitchCount >= MaxInOuts) {
            // Reported at the line of the switch that is one too many.
            PolygonProcessLine(FNetwork.LineTag(sources[k].Line));
            throw EVentilonError(QCoreApplication::translate("TGameModel", "В схеме больше 20 переключателей"));
        }
        TInOut& s = FSwitches[FSwitchCount];
        s.Name = name;
        s.Value = FNetwork.Inputs(k);
        s.X = sources[k].X();
        s.Y = sources[k].Y();
        ++FSwitchCount;
    }
}

int TGameModel::SourceOf(const QString& name) const
{
    // Compared as the switch was named: without blanks around it, which the network may keep
    // (a no-break space, say).
    const auto& sources = FNetwork.Sources();
    for (int k = 0; k < int(sources.size()); ++k)
        if (sources[k].Name.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

int TGameModel::SwitchPictureTop(int i) const
{
    const int h = SwitchHeight;
    const int y = FSwitches[i].Y;
    int top = y - h / 2 + 2;
    if (i < FSwitchCount - 1 && FSwitches[i + 1].Y - h < y)
        top -= RoundHalfEven((h + y - FSwitches[i + 1].Y) * 0.5);
    if (i > 0 && y - h < FSwitches[i - 1].Y)
        top += RoundHalfEven((h + FSwitches[i - 1].Y - y) * 0.5);
    return top;
}

void TGameModel::DrawSwitch(int i)
{
    FView->PaintSwitch(i);
    FSwitches[i].Changed = false;
}

void TGameModel::DrawSwitchColumn()
{
    FView->PaintSwitchColumn();
    for (int i = 0; i < FSwitchCount; ++i)
        FSwitches[i].Changed = false;
}

void TGameModel::SwitchAllOff()
{
    for (int i = 0; i < FSwitchCount; ++i) {
        TInOut& s = FSwitches[i];
        if (!s.Value)
            continue;
        s.Changed = true;
        s.Value = false;
        FNetwork.SetInputs(SourceOf(s.Name), false);
        DrawSwitch(i);
    }
}

bool TGameModel::ClickSwitch(int i)
{
    if (FFallTimer->Enabled() || FInCrash || i < 0 || i >= FSwitchCount)
        return false;
    const int k = SourceOf(FSwitches[i].Name);
    // Kept first: a click whose propagation fails has still changed the scheme.
    FLevelClicks << FSwitches[i].Name;
    FNetwork.SetInputs(k, !FNetwork.Inputs(k));
    FSwitches[i].Value = FNetwork.Inputs(k);
    DrawSwitch(i);
    return true;
}

void TGameModel::SrcPBMouseUp(int x, int y)
{
    if (FFallTimer->Enabled() || FInCrash)
        return;
    const int w = SwitchWidth;
    const int left = SwitchColumnWidth - w;
    for (int i = 0; i < FSwitchCount; ++i) {
        const int top = SwitchBoxTop(i);
        if (left <= x && x < left + w && top <= y && y < top + w) {
            ClickSwitch(i);
            return;
        }
    }
}

// --- Mechanisms

void TGameModel::ReadMechanisms()
{
    FMechanismCount = 0;
    const auto& terminals = FNetwork.Terminals();
    for (int k = 0; k < int(terminals.size()); ++k) {
        const QString name = terminals[k].Name.trimmed();
        if (name.isEmpty())
            continue;
        if (FMechanismCount >= MaxInOuts) {
            PolygonProcessLine(FNetwork.LineTag(terminals[k].Line));
            throw EVentilonError(QCoreApplication::translate("TGameModel", "В схеме больше 20 механизмов"));
        }
        TInOut& m = FMechanisms[FMechanismCount];
        m.Name = name;
        const bool old = m.Value;
        m.Value = FNetwork.Outputs(k);
        m.Changed = m.Value != old;
        m.Order = -1;
        m.X = terminals[k].X();
        m.Y = terminals[k].Y();
        ++FMechanismCount;
    }
    for (int r = 0; r < FMechanismCount; ++r) {
        int best = -1;
        for (int i = 0; i < FMechanismCount; ++i)
            if (FMechanisms[i].Order == -1 && (best < 0 || FMechanisms[i].Y < FMechanisms[best].Y))
                best = i;
        FMechanisms[best].Order = r;
    }
}

void TGameModel::PolygonChange()
{
    ReadMechanisms();
    for (int i = 0; i < FMechanismCount; ++i) {
        TInOut& m = FMechanisms[i];
        if (!m.Changed)
            continue;
        m.Extension = m.Value ? 0 : 4;
        if (!FBusy)
            UpdateMechanism(i, true);
    }
}

void TGameModel::UpdateMechanism(int i, bool step)
{
    if (i < 0 || i >= MaxInOuts)
        return;
    if (i >= FMechanismCount) {
        // A tick left over for a record no longer in use.
        FMechTimers[i]->SetEnabled(false);
        return;
    }
    TInOut& m = FMechanisms[i];
    if (step)
        m.Extension = m.Value ? std::min(m.Extension + 1, 4) : std::max(m.Extension - 1, 0);
    else
        m.Extension = m.Value ? 4 : 0;
    FView->PaintMechanism(i, step);
    m.Changed = false;
    if (!step)
        return;
    const bool arrived = (m.Value && m.Extension == 4) || (!m.Value && m.Extension == 0);
    FMechTimers[i]->SetEnabled(!arrived);
    if (i == MechanismAt(FCrystalLevel) && !m.Value && !FBusy && m.Extension == 0)
        CrystalStep();
}

void TGameModel::DrawMechanismColumn()
{
    for (int i = 0; i < FMechanismCount; ++i) {
        FMechanisms[i].Extension = FMechanisms[i].Value ? 4 : 0;
        FMechanisms[i].Changed = false;
        FMechTimers[i]->SetEnabled(false);
    }
    FView->PaintMechanismColumn();
}

int TGameModel::MechanismAt(int rank) const
{
    if (rank < 0 || rank >= FMechanismCount)
        return -1;
    for (int i = 0; i < FMechanismCount; ++i)
        if (FMechanisms[i].Order == rank)
            return i;
    return -1;
}

// --- The crystal

int TGameModel::CrystalTopAt(int rank) const
{
    const int i = MechanismAt(rank);
    if (i < 0)
        return ColumnHeight - PlatformHeight - CrystalHeight;
    return FMechanisms[i].Y + 1 - 10 - CrystalHeight;
}

bool TGameModel::Falling() const
{
    return FFallTimer->Enabled();
}

void TGameModel::DrawCrystal(bool show, bool force)
{
    if (!force && FView->DesignerVisible())
        return;
    FCrystalX = gamegeo::CrystalX;
    FCrystalY = CrystalTopAt(FCrystalLevel);
    FView->PaintCrystal(FCrystalX, FCrystalY, show ? 0 : -1, !show);
}

void TGameModel::CrystalStep()
{
    if (FView->DesignerVisible()) {
        FFallTimer->SetEnabled(false);
        return;
    }
    // A step inside the crash animation would start a second crash.
    if (FInCrash)
        return;
    if (FFallTimer->Tag < 0) {
        const int under = MechanismAt(FCrystalLevel);
        if (under < 0 || FMechanisms[under].Value)
            return;
        const int start = FCrystalLevel;
        ++FCrystalLevel;
        while (FCrystalLevel < FMechanismCount && !FMechanisms[MechanismAt(FCrystalLevel)].Value)
            ++FCrystalLevel;
        if (start + 1 < FCrystalLevel)
            FCrashed = true;
        FFallTimer->Tag = CrystalTopAt(FCrystalLevel) - FCrystalY;
    }
    FView->PaintCrystal(FCrystalX, FCrystalY, -1);
    const int rest = FFallTimer->Tag;
    if (rest <= 10) {
        FCrystalY += rest;
        FFallTimer->SetEnabled(false);
        FFallTimer->Tag = -1;
    } else {
        FCrystalY += 10;
        FFallTimer->SetEnabled(true);
        FFallTimer->Tag = rest - 10;
    }
    FView->PaintCrystal(FCrystalX, FCrystalY, 0);
    if (FFallTimer->Enabled())
        return;
    if (FCrashed)
        Crash();
    else if (FCrystalLevel >= FMechanismCount)
        LevelSolved();
}

void TGameModel::ShowCrashFrame(const QPoint& at, int picture, int ms)
{
    // Like the crystal itself, the breaking one is not drawn while the designer is up, nor over
    // a scheme set up during the animation.
    if (FCrashOnShow && !FView->DesignerVisible())
        FView->PaintCrystal(at.x(), at.y(), picture);
    if (ms <= 0)
        return;
    FCrashWaitOver = false;
    FCrashTimer->SetInterval(ms);
    FCrashTimer->SetEnabled(true);
    FClock.WaitUntil([this] { return FCrashWaitOver; });
}

void TGameModel::Crash()
{
    FInCrash = true;
    ++FCrashCount;
    FScoreTimer->SetEnabled(false);
    // Kept as the crash leaves it, so that ending the program now does not undo the loss.
    FView->ProgressChanged();
    if (FSpareCrystals > 0)
        FView->ShowCrashMessage();
    // The menu works during the animation; a level started meanwhile must not have its crystal
    // drawn breaking.
    FCrashOnShow = true;
    FCrashCancelled = false;
    const QPoint at(FCrystalX, FCrystalY);
    ShowCrashFrame(at, 1, 200);
    ShowCrashFrame(at, 2, 200);
    ShowCrashFrame(at, 3, 200);
    ShowCrashFrame(at, 4, 1500);
    ShowCrashFrame(at, -1, 0);
    if (FCrashCancelled) {
        // The game was ended meanwhile (the hidden key): nothing is left to restart or lose.
        FInCrash = false;
        return;
    }
    if (FSpareCrystals <= 0) {
        if (!FView->ShowFinishWindow()) {
            FInCrash = false;
            FView->CloseGame();
            return;
        }
        FInCrash = false;
        NewGame();
        return;
    }
    SetSpareCrystals(FSpareCrystals - 1);
    SetScore(FScore - CrashPenalty);
    FBusy = true;
    SwitchAllOff();
    ReadMechanisms();
    DrawMechanismColumn();
    FCrystalLevel = 0;
    FCrashed = false;
    FBusy = false;
    FInCrash = false;
    DrawCrystal(true, false);
    // Designer mode, entered during the animation, keeps the score still.
    if (!FView->DesignerVisible())
        FScoreTimer->SetEnabled(true);
}

void TGameModel::LevelSolved()
{
    if (LevelSolvedHandler) {
        LevelSolvedHandler();
        return;
    }
    if (FLevel >= LevelCount)
        FinishGame();
    else
        StartLevel(FLevel + 1, false);
}

// --- States at rest

TRestState TGameModel::RestState() const
{
    TRestState r;
    for (int i = 0; i < FSwitchCount; ++i)
        r.Switches |= quint32(FSwitches[i].Value) << i;
    for (int i = 0; i < FMechanismCount; ++i)
        r.Mechanisms |= quint32(FMechanisms[i].Value) << i;
    r.CrystalLevel = FCrystalLevel;
    return r;
}

void TGameModel::RestoreRestState(const TRestState& state)
{
    StopMotion();
    FCrashTimer->SetEnabled(false);
    FInCrash = false;
    FCrashed = false;
    FBusy = false;
    for (int i = 0; i < FSwitchCount; ++i) {
        FSwitches[i].Value = (state.Switches >> i) & 1u;
        FSwitches[i].Changed = false;
    }
    // The values as they were, not as the network has them: a click whose propagation failed
    // leaves the mechanisms unaware of what changed.
    for (int i = 0; i < FMechanismCount; ++i) {
        TInOut& m = FMechanisms[i];
        m.Value = (state.Mechanisms >> i) & 1u;
        m.Changed = false;
        m.Extension = m.Value ? 4 : 0;
    }
    FCrystalLevel = state.CrystalLevel;
    FCrystalX = gamegeo::CrystalX;
    FCrystalY = CrystalTopAt(FCrystalLevel);
}

// --- Score and the end of a game

void TGameModel::ScoreTimerTimer()
{
    const int next = std::max(0, FScore - 1);
    if (next != FScore) {
        FScore = next;
        FView->ScoreChanged();
    }
}

void TGameModel::NewGame()
{
    FGameOver = false;
    FHints = 0;
    FView->ShowPlayField();
    SetSpareCrystals(InitialSpares);
    SetScore(InitialScore);
    FScoreTimer->SetEnabled(true);
    StartLevel(1, false);
}

void TGameModel::FinishGame()
{
    // A second finish would enter the same result into the records table again; in designer
    // mode the score stands still and is not a result.
    if (FGameOver || FDesignMode)
        return;
    if (FScore == 0) {
        if (FView->Ask(TMsgKind::Information,
                       QCoreApplication::translate(
                           "TGameModel", "К сожалению, вы не набрали ни одного очка... Хотите попробовать еще раз?")) !=
            TMsgResult::No)
            NewGame();
        else
            FView->CloseGame();
        return;
    }
    // The hidden key can end the game while the crystal falls: its landing must not break a
    // crystal or solve a level behind the reward panel.
    StopMotion();
    if (FInCrash) {
        FCrashOnShow = false;
        FCrashCancelled = true;
    }
    FScoreTimer->SetEnabled(false);
    FGameOver = true;
    FView->ProgressChanged();
    FView->EnterRecord();
    QString caption = QCoreApplication::translate("TGameModel", "Задача решена! Счет: ") + QString::number(FScore);
    if (FHints > 0)
        caption += QCoreApplication::translate("TGameModel", ", подсказок: %1").arg(FHints);
    SetCaption(caption);
    FView->ShowRewardPanel();
}

void TGameModel::RewardExit()
{
    if (FView->Ask(TMsgKind::Confirmation,
                   QCoreApplication::translate("TGameModel", "Будете играть еще, чтобы улучшить результат?")) !=
        TMsgResult::Yes) {
        FView->CloseGame();
        return;
    }
    NewGame();
}

bool TGameModel::EnterDesignMode()
{
    if (FGameOver)
        return false;
    if (FView->Ask(TMsgKind::Warning, QCoreApplication::translate(
                                          "TGameModel", "При переходе в режим конструктора ваш результат не "
                                                        "сохранится. Открыть окно конструктора?")) == TMsgResult::No)
        return false;
    FDesignMode = true;
    FScoreTimer->SetEnabled(false);
    FView->ProgressChanged();
    FView->SetDesignMode(true);
    DrawCrystal(false, false);
    FView->ShowDesigner();
    return true;
}

void TGameModel::EndDesignMode()
{
    FDesignMode = false;
    FView->SetDesignMode(false);
    NewGame();
    // The designer is still on the screen while it closes, which would hold the crystal back.
    DrawCrystal(true, true);
}
