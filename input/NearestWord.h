// "Did you mean ...": the known word a mistyped one most likely stands for.
#ifndef PPDRIVER_INPUT_NEARESTWORD_H
#define PPDRIVER_INPUT_NEARESTWORD_H

#include <string>
#include <vector>

namespace pp {

// The word of `known` closest to `word`, counting edits (a character added,
// left out or changed; case does not count) with at most one edit for every
// three characters of the word (at least one); empty when none is that close
// or two are equally close.
std::string NearestWord(const std::string& word, const std::vector<std::string>& known);

// "; did you mean "X"?" for the nearest word, or nothing.
std::string DidYouMean(const std::string& word, const std::vector<std::string>& known);

}  // namespace pp

#endif
