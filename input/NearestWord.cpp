/*
 * Picks the one known word within a few edits of a mistyped word and turns it into the end of a
 * message, or into nothing when no single word stands out.
 */
#include "input/NearestWord.h"

#include <algorithm>
#include <cctype>

#include "platform/EscapedText.h"

namespace pp {

namespace {

char Folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Levenshtein distance, ignoring case; stops counting beyond `most`.
size_t Edits(const std::string& a, const std::string& b, size_t most) {
  if (a.size() > b.size() + most || b.size() > a.size() + most) return most + 1;
  // One row of the distance table is enough: until step j overwrites it, row[j] still belongs to
  // the previous letter of a, and diagonal keeps the old value to its left.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (Folded(a[i - 1]) == Folded(b[j - 1]) ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string NearestWord(const std::string& word, const std::vector<std::string>& known) {
  // A word of 9 letters allows 3 edits, one of 2 letters still 1. Starting best one higher keeps
  // words beyond that from winning.
  const size_t most = std::max<size_t>(1, word.size() / 3);
  size_t best = most + 1;
  std::string nearest;
  bool tie = false;
  for (const std::string& candidate : known) {
    const size_t edits = Edits(word, candidate, most);
    if (edits < best) {
      best = edits;
      nearest = candidate;
      tie = false;
    } else if (edits == best && edits <= most) {
      // A word listed twice in known also ties with itself, and then nothing is suggested.
      tie = true;
    }
  }
  return tie ? std::string() : nearest;
}

std::string DidYouMean(const std::string& word, const std::vector<std::string>& known) {
  const std::string nearest = NearestWord(word, known);
  return nearest.empty() ? std::string() : "; did you mean \"" + EscapedText(nearest) + "\"?";
}

}  // namespace pp
