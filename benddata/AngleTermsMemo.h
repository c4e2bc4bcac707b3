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
      const Entry& entry = m_Entries[slot];
      if (!entry.used) return nullptr;
      if (std::memcmp(&entry.key, &key, sizeof key) == 0) return &entry.terms;
    }
  }
  // Remembers `terms` for `key`, which Find has just not found. A job with
  // more different inputs than the memo holds starts it afresh when full.
  const AngleTerms& Put(const AngleTermsKey& key, const AngleTerms& terms) {
    if (m_Used == kMaxUsed) Clear();
    size_t slot = Slot(key);
    while (m_Entries[slot].used) slot = (slot + 1) % kSlots;
    Entry& entry = m_Entries[slot];
    entry.used = true;
    entry.key = key;
    entry.terms = terms;
    ++m_Used;
    return entry.terms;
  }
  void Clear() {
    for (Entry& entry : m_Entries) entry.used = false;
    m_Used = 0;
  }

 private:
  static constexpr int kSlotBits = 10;
  static constexpr size_t kSlots = size_t{1} << kSlotBits;
  static constexpr size_t kMaxUsed = kSlots / 2;  // keeps the probe runs short, and one slot always free
  struct Entry {
    bool used = false;
    AngleTermsKey key;
    AngleTerms terms;
  };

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

  std::array<Entry, kSlots> m_Entries{};
  size_t m_Used = 0;
};

static_assert(sizeof(AngleTermsKey) == 5 * sizeof(uint32_t), "the key is compared and hashed as its bytes");

}  // namespace pp

#endif
