// Loads arbitrary bytes into the game's scheme panel and draws it, gates included, as the game
// and ventilon-check --png do: drawing any scheme must end, without a crash.
#include "platform/codec.h"
#include "scheme/logscheme.h"
#include "scheme/schemecheck.h"

#include <QApplication>
#include <QPixmap>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit Qt's own statics may already be gone.
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TgwLogScheme panel;
    panel.resize(341, 383);
    TLogSchemeModel& model = panel.Model();
    schemecheck::ApplyGameSettings(model);
    schemecheck::TLoadResult result =
        schemecheck::LoadLikeGame(model, platform::SplitLines(platform::FromCp1251(bytes)));
    for (size_t k = 0; result.Ok && k < model.Sources().size() && k < 2; ++k)
        schemecheck::Click(model, model.Sources()[k].Name, result);
    // The animation runs only after a load that succeeded.
    if (result.Ok)
        model.Tick();
    panel.grab();
    return 0;
}
