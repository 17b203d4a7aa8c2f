// The fixture of the game model's tests: a view that records what the game asked of its window
// and answers its questions from a script, and a game on a clock advanced by hand.
#pragma once

#include "game/gamemodel.h"
#include "pipes/pipenetwork.h"
#include "platform/codec.h"
#include "platform/errors.h"
#include "scheme/schemecheck.h"
#include "scheme/schememodel.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Records what the game asked its window to do and answers its questions from a script.
class TRecordingView : public IGameView {
public:
    QStringList Log;
    QList<int> CrystalPictures;   // pictures drawn, in order, -1 for a plain erase
    QList<QPoint> CrystalPlaces;  // where each of them went
    QStringList Errors;
    QStringList Asked;
    QList<platform::TMsgResult> Answers;
    bool FinishAnswer = true;
    int FinishShown = 0;
    int Closed = 0;
    int CrashMessages = 0;
    QList<int> LevelMessages;
    bool Designer = false;

    void PaintCrystal(int x, int y, int picture, bool) override
    {
        CrystalPictures << picture;
        CrystalPlaces << QPoint(x, y);
    }
    void ShowLevelMessage(int level) override { LevelMessages << level; }
    void ShowCrashMessage() override { ++CrashMessages; }
    bool ShowFinishWindow() override
    {
        ++FinishShown;
        return FinishAnswer;
    }
    platform::TMsgResult Ask(platform::TMsgKind, const QString& text) override
    {
        Asked << text;
        return Answers.isEmpty() ? platform::TMsgResult::Yes : Answers.takeFirst();
    }
    void ErrorBox(const QString& text) override { Errors << text; }
    void CloseGame() override { ++Closed; }
    bool DesignerVisible() override { return Designer; }
    void EnterRecord() override { Log << "record"; }
    void ShowRewardPanel() override { Log << "reward"; }
};

// Three platforms at heights 50, 150 and 250, each straight from its own switch.
const QStringList kThree = {"s 0 50 s1", "r 100", "t t1", "s 0 150 s2", "r 100", "t t2", "s 0 250 s3", "r 100", "t t3"};

std::unique_ptr<TPipeNetwork> MakeNetwork(bool gates)
{
    if (!gates)
        return std::make_unique<TPipeNetwork>();
    auto scheme = std::make_unique<TLogSchemeModel>();
    schemecheck::ApplyGameSettings(*scheme);
    return scheme;
}

struct TGame {
    TManualClock Clock;
    std::unique_ptr<TPipeNetwork> OwnNet;
    TPipeNetwork& Net;
    TGameModel Game{Net, Clock};
    TRecordingView View;
    QList<QStringList> Levels;  // built-in schemes 1..n, index 0 unused

    // gates: the text is in the scheme language (with gates), else a plain pipe map.
    TGame(const QStringList& scheme = kThree, bool gates = false) : OwnNet(MakeNetwork(gates)), Net(*OwnNet)
    {
        if (gates)
            Game.SetSchemeText = [this](const QStringList& l) { static_cast<TLogSchemeModel&>(Net).SetScheme(l); };
        Game.SetView(&View);
        Levels = {QStringList(), scheme, scheme, scheme};
        Game.BuiltInScheme = [this](int n) { return n < Levels.size() ? Levels[n] : Levels[1]; };
        Game.LoadScheme(scheme, true);
    }
    int Switch(const QString& name) const
    {
        for (int i = 0; i < Game.SwitchCount(); ++i)
            if (Game.Switches(i).Name == name)
                return i;
        return -1;
    }
    void Click(const QString& name) { QVERIFY(Game.ClickSwitch(Switch(name))); }
    // Clicks and lets the arms arrive.
    void Set(const QString& name)
    {
        Click(name);
        Clock.Advance(200);
    }
    const TInOut& Mech(int rank) const { return Game.Mechanisms(Game.MechanismAt(rank)); }
};

}  // namespace
