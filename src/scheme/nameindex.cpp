#include "scheme/nameindex.h"

#include <QHashFunctions>
#include <algorithm>

void TNameIndex::Clear()
{
    // The slots stay for the next names: a scheme loaded again needs as many.
    std::fill(FSlots.begin(), FSlots.end(), TSlot{});
    FCount = 0;
}

quint32 TNameIndex::HashOf(QStringView name)
{
    // Seeded like Qt's own hash tables, so no scheme can be written to make every name collide.
    const size_t h = qHash(name, QHashSeed::globalSeed());
    return quint32(h ^ (quint64(h) >> 32));
}

void TNameIndex::Reserve(qsizetype names)
{
    size_t slots = 16;
    while (slots < 2 * size_t(std::max<qsizetype>(names, 0)))
        slots *= 2;
    // Far more slots than needed, left by a larger set of names, are given back.
    if (slots > FSlots.size() || (FCount == 0 && FSlots.size() > 8 * slots))
        Rehash(slots);
}

size_t TNameIndex::FreeSlot(quint32 hash) const
{
    const size_t mask = FSlots.size() - 1;
    size_t s = hash & mask;
    while (FSlots[s].Place >= 0)
        s = (s + 1) & mask;
    return s;
}

void TNameIndex::Rehash(size_t slots)
{
    std::vector<TSlot> old(slots);
    old.swap(FSlots);
    for (const TSlot& t : old)
        if (t.Place >= 0)
            FSlots[FreeSlot(t.Hash)] = t;
}

void TNameIndex::Insert(const TProbe& probe, int place)
{
    size_t slot = probe.Slot;
    if (2 * size_t(FCount + 1) > FSlots.size()) {
        Rehash(std::max<size_t>(16, 2 * FSlots.size()));
        slot = FreeSlot(probe.Hash);
    }
    FSlots[slot] = {probe.Hash, qint32(place)};
    ++FCount;
}
