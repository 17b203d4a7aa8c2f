// Saving and copying 4 MB of Cyrillic text in Windows-1251, against the same amount of Latin
// text, in the same run: a letter outside ASCII must cost about what an ASCII one does.
#include "pairs.h"
#include "platform/codec.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace {

QString Text(bool cyrillic)
{
    const QString line = cyrillic ? QStringLiteral("s 0 40 переключатель; узел ёлка щит\r\n")
                                  : QStringLiteral("s 0 40 switchboard0; node fir shield\r\n");
    QString s;
    s.reserve(4 * 1024 * 1024 + line.size());
    while (s.size() < 4 * 1024 * 1024)
        s += line;
    return s;
}

void BM_SaveCyrillic(benchmark::State& state)
{
    const QString cyr = Text(true), lat = Text(false);
    QTemporaryDir dir;
    const QString path = dir.filePath("big.ls");
    bench::RunInterleaved(
        state, [&] { benchmark::DoNotOptimize(platform::WriteTextFile(path, cyr)); },
        [&] { benchmark::DoNotOptimize(platform::WriteTextFile(path, lat)); });
}

// The editor's clipboard keeps only what the code page holds: a round trip through it.
void BM_CopyCyrillic(benchmark::State& state)
{
    const QString cyr = Text(true), lat = Text(false);
    bench::RunInterleaved(
        state, [&] { benchmark::DoNotOptimize(platform::FromCp1251(platform::ToCp1251(cyr)).size()); },
        [&] { benchmark::DoNotOptimize(platform::FromCp1251(platform::ToCp1251(lat)).size()); });
}

}  // namespace

BENCHMARK(BM_SaveCyrillic)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CopyCyrillic)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
