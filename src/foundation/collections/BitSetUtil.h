#pragma once

#include <cstdint>
#include <ranges>
#include <span>
#include <vector>

/// A word, or a row of words, as a set of bit numbers: bit b is bit b % 64 of word b / 64. A bit outside the words
/// reads as clear, and changing it does nothing unless stated.
namespace Zarel::Util::BitSetUtil {

using Word = std::uint64_t;

inline constexpr int WordBits = 64;

bool IsBitSet(Word number, int bit);
[[nodiscard]] Word SetBit(Word number, int bit, bool value = true);
[[nodiscard]] Word UnsetBit(Word number, int bit);
int NumberOfBitsSet(Word number);

bool IsBitSet(std::span<const Word> words, int bit);

/// Adds the words that are missing, unless that would make more than a positive `maxListSize`. Setting a negative bit
/// raises `RangeError`.
void SetBit(std::vector<Word>& words, int bit, int maxListSize = 0);
void SetBit(std::vector<Word>& words, int bit, bool value, int maxListSize = 0);
void UnsetBit(std::span<Word> words, int bit);
int NumberOfBitsSet(std::span<const Word> words);

/// The index of the bit's word, or that word. Both reduce `bit` to its position within it.
int SubsetIndex(int& bit);
Word Subset(std::span<const Word> words, int& bit);

/// The set bits in rising order, as a lazy view.
inline auto BitEnumerator(Word number) {
    return std::views::iota(0, WordBits) | std::views::filter([number](int bit) { return IsBitSet(number, bit); });
}

inline auto BitEnumerator(std::span<const Word> words) {
    return std::views::iota(0, static_cast<int>(words.size()) * WordBits) |
           std::views::filter([words](int bit) { return IsBitSet(words, bit); });
}

}  // namespace Zarel::Util::BitSetUtil
