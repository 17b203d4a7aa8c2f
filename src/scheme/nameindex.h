// The places of names kept in a list elsewhere (a scheme's gates, its joints), found by the name's
// text: open addressing over the names' hashes, with no node and no copy of a name per entry, so
// a scheme of many gates costs no allocation and one probe per name.
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

class TNameIndex {
public:
    // Where a look-up ended: the place stored for the name, or -1 and the slot Insert fills.
    struct TProbe {
        int Found = -1;
        size_t Slot = 0;
        quint32 Hash = 0;
    };

    // Forgets every name; the room stays.
    void Clear();
    // Room for this many names without growing.
    void Reserve(qsizetype names);
    qsizetype Count() const { return FCount; }

    // The hash a probe of name uses.
    static quint32 HashOf(QStringView name);
    // Starts fetching the slot a probe with this hash reads first: a table of many names lies
    // out of the cache, and the caller has other work to do meanwhile.
    void Prefetch(quint32 hash) const
    {
#if defined(__GNUC__)
        if (!FSlots.empty())
            __builtin_prefetch(&FSlots[hash & (FSlots.size() - 1)]);
#else
        Q_UNUSED(hash);
#endif
    }

    // nameAt(place) is the name stored for place; names compare exactly.
    template <class NameAt>
    TProbe Probe(QStringView name, const NameAt& nameAt) const
    {
        return Probe(name, HashOf(name), nameAt);
    }
    template <class NameAt>
    TProbe Probe(QStringView name, quint32 hash, const NameAt& nameAt) const
    {
        TProbe p;
        p.Hash = hash;
        if (FSlots.empty())
            return p;
        const size_t mask = FSlots.size() - 1;
        for (size_t s = p.Hash & mask;; s = (s + 1) & mask) {
            const TSlot& slot = FSlots[s];
            if (slot.Place < 0) {
                p.Slot = s;
                return p;
            }
            if (slot.Hash == p.Hash && nameAt(slot.Place) == name) {
                p.Found = slot.Place;
                return p;
            }
        }
    }
    template <class NameAt>
    int Find(QStringView name, const NameAt& nameAt) const
    {
        return Probe(name, nameAt).Found;
    }
    // Stores place for the name a probe did not find; nothing may be inserted between the two.
    void Insert(const TProbe& probe, int place);

private:
    struct TSlot {
        quint32 Hash = 0;
        qint32 Place = -1;
    };
    void Rehash(size_t slots);
    size_t FreeSlot(quint32 hash) const;

    std::vector<TSlot> FSlots;  // a power of two of them, at most half full
    qsizetype FCount = 0;
};
