// The part of a bend's calculation that depends only on its angle, the
// sheet's thickness, the die and the engine's tables: springback, neutral
// axis, inner radius, the elongation check and the punch's geometric depth.
// Jobs repeat the same angle with the same tools over many steps, so an
// engine remembers these terms per exact input (bit patterns, so -0 and +0
// or different NaNs never share an entry). The terms are a pure function of
// the key and the tables, so a remembered entry gives the same result as
// working it out again; the engine forgets them all when its tables change.
#ifndef PPDRIVER_BENDDATA_ANGLETERMSMEMO_H
#define PPDRIVER_BENDDATA_ANGLETERMSMEMO_H

#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

namespace pp {

struct AngleTermsKey {
  float angle = 0;
  float vWidth = 0;
  float thickness = 0;
  float dieRadius = 0;
  float dieAngle = 0;
};

struct AngleTerms {
  bool elongationTooLarge = false;
  float bendTo = 0;   // the angle the punch bends to, before the springback
  double depth = 0;   // geometric depth less the radius term
};

class AngleTermsMemo {
 public:
  // The terms remembered for `key`, or null.
  const AngleTerms* Find(const AngleTermsKey& key) const {
    for (size_t slot = Slot(key);; slot = (slot + 1) % kSlots) {
      if (!m_Used[slot]) return nullptr;
      const Entry& entry = EntryAt(slot);
      if (std::memcmp(&entry.key, &key, sizeof key) == 0) return &entry.terms;
    }
  }
  // Remembers `terms` for `key`, which Find has just not found. A job with
  // more different inputs than the memo holds starts it afresh when full.
  const AngleTerms& Put(const AngleTermsKey& key, const AngleTerms& terms) {
    if (m_Count == kMaxUsed) Clear();
    size_t slot = Slot(key);
    while (m_Used[slot]) slot = (slot + 1) % kSlots;
    m_Used[slot] = true;
    ++m_Count;
    return (new (&m_Entries[slot * sizeof(Entry)]) Entry{key, terms})->terms;
  }
  void Clear() {
    m_Used.fill(false);
    m_Count = 0;
  }

 private:
  static constexpr int kSlotBits = 10;
  static constexpr size_t kSlots = size_t{1} << kSlotBits;
  static constexpr size_t kMaxUsed = kSlots / 2;  // keeps the probe runs short, and one slot always free
  struct Entry {
    AngleTermsKey key;
    AngleTerms terms;
  };
  static_assert(std::is_trivially_copyable_v<Entry> && std::is_trivially_destructible_v<Entry>,
                "entries are made in place and never destroyed");

  const Entry& EntryAt(size_t slot) const {
    return *std::launder(reinterpret_cast<const Entry*>(&m_Entries[slot * sizeof(Entry)]));
  }

  static size_t Slot(const AngleTermsKey& key) {
    uint32_t words[5];
    std::memcpy(words, &key, sizeof words);
    uint64_t hash = 0;
    for (uint32_t word : words) {
      hash = (hash ^ word) * 0x9E3779B97F4A7C15u;
      hash ^= hash >> 32;
    }
    // The high bits: they depend on every bit of the key.
    return static_cast<size_t>(hash >> (64 - kSlotBits));
  }

  // Which slots hold an entry, apart from the entries: a new memo marks
  // its slots free without touching the entries' storage, which a job with
  // few different angles never fills.
  std::array<bool, kSlots> m_Used{};
  size_t m_Count = 0;
  alignas(Entry) unsigned char m_Entries[kSlots * sizeof(Entry)];
};

static_assert(sizeof(AngleTermsKey) == 5 * sizeof(uint32_t), "the key is compared and hashed as its bytes");

}  // namespace pp

#endif
