// The fuzz targets' mutator. Now and then it turns a small input into one of a few megabytes:
// what a scheme costs, and how the panel copes with tens of thousands of gates, shows only at a
// size that byte mutations of the small seeds never reach.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace largeinputs {

// Ordinary mutations keep small inputs this small, as a short -max_len would.
constexpr size_t SmallLen = 8192;
// One mutation of a small input in this many makes a large one.
constexpr unsigned LargeOneIn = 512;
constexpr size_t MinLarge = size_t(1) << 20;

inline bool IsNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}

// The line with copy appended to its names (words starting with a letter, not the kind word of
// a gate), so that copies of a gate, a switch or a joint do not clash at once.
inline std::string Renamed(const std::string& line, size_t copy)
{
    std::string out;
    const std::string suffix = "_" + std::to_string(copy);
    size_t word = 0;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            out += line[i++];
            continue;
        }
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        out.append(line, i, end - i);
        const bool kind = !line.empty() && line[0] == '@' && word == 2;
        if (word > 0 && IsNameStart(line[i]) && !kind)
            out += suffix;
        ++word;
        i = end;
    }
    return out;
}

// Repeats a run of whole lines of data, renamed copy by copy, until the input has about target
// bytes; returns the new size.
inline size_t Grow(uint8_t* data, size_t size, size_t maxSize, std::minstd_rand& rng)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < size; ++i) {
        const char c = char(data[i]);
        if (c == '\n' || c == '\r') {
            if (!line.empty())
                lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    if (lines.empty())
        return 0;
    const size_t from = rng() % lines.size();
    const size_t count = 1 + rng() % (lines.size() - from);
    const size_t target = std::min(maxSize, MinLarge + rng() % (3 * MinLarge));
    std::string out(reinterpret_cast<const char*>(data), size);
    out += '\n';
    for (size_t copy = 1; out.size() < target; ++copy)
        for (size_t k = from; k < from + count && out.size() < target; ++k)
            out += Renamed(lines[k], copy) + '\n';
    const size_t n = std::min(out.size(), maxSize);
    std::memcpy(data, out.data(), n);
    return n;
}

}  // namespace largeinputs

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    using namespace largeinputs;
    std::minstd_rand rng(seed);
    if (size > SmallLen) {
        // A large input kept in the corpus is run again at its size only now and then, and
        // otherwise lends its start to a small one: large runs stay rare however many are kept.
        if (rng() % LargeOneIn < LargeOneIn - 8)
            return LLVMFuzzerMutate(data, 1 + rng() % SmallLen, std::min(maxSize, SmallLen));
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    if (size > 0 && maxSize >= MinLarge && rng() % LargeOneIn == 0)
        if (const size_t grown = Grow(data, size, maxSize, rng))
            return grown;
    return LLVMFuzzerMutate(data, size, std::min(maxSize, SmallLen));
}
