// Loads arbitrary bytes as a scheme the way the game does, then clicks a few switches:
// every input must end with a result or a clear error.
#include "platform/codec.h"
#include "scheme/schemecheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TLogSchemeModel model;
    schemecheck::ApplyGameSettings(model);
    schemecheck::TLoadResult result =
        schemecheck::LoadLikeGame(model, platform::SplitLines(platform::FromCp1251(bytes)));
    for (size_t k = 0; result.Ok && k < model.Sources().size() && k < 4; ++k)
        schemecheck::Click(model, model.Sources()[k].Name, result);
    schemecheck::Report(model, result);
    return 0;
}
