#include "foundation/collections/BitSetUtil.h"

#include "base/Errors.h"

#include <bit>

namespace Zarel::Util::BitSetUtil {
namespace {

Word MaskOf(int bit) {
    return bit >= 0 && bit < WordBits ? Word{1} << bit : 0;
}

bool HasWord(std::span<const Word> words, int index) {
    return index >= 0 && index < std::ssize(words);
}

}  // namespace

bool IsBitSet(Word number, int bit) {
    return (number & MaskOf(bit)) != 0;
}

Word SetBit(Word number, int bit, bool value) {
    return value ? number | MaskOf(bit) : UnsetBit(number, bit);
}

Word UnsetBit(Word number, int bit) {
    return number & ~MaskOf(bit);
}

int NumberOfBitsSet(Word number) {
    return std::popcount(number);
}

bool IsBitSet(std::span<const Word> words, int bit) {
    const Word word = Subset(words, bit);
    return IsBitSet(word, bit);
}

void SetBit(std::vector<Word>& words, int bit, int maxListSize) {
    if (bit < 0)
        throw Base::RangeError("bit must not be negative");
    const int index = SubsetIndex(bit);
    if (!HasWord(words, index)) {
        if (maxListSize > 0 && index >= maxListSize)
            return;
        words.resize(index + 1);
    }
    words[index] |= MaskOf(bit);
}

void SetBit(std::vector<Word>& words, int bit, bool value, int maxListSize) {
    if (value)
        SetBit(words, bit, maxListSize);
    else
        UnsetBit(words, bit);
}

void UnsetBit(std::span<Word> words, int bit) {
    if (const int index = SubsetIndex(bit); HasWord(words, index))
        words[index] &= ~MaskOf(bit);
}

int NumberOfBitsSet(std::span<const Word> words) {
    int count = 0;
    for (const Word word : words)
        count += NumberOfBitsSet(word);
    return count;
}

int SubsetIndex(int& bit) {
    const int index = bit >> 6;
    bit &= WordBits - 1;
    return index;
}

Word Subset(std::span<const Word> words, int& bit) {
    const int index = SubsetIndex(bit);
    return HasWord(words, index) ? words[index] : 0;
}

}  // namespace Zarel::Util::BitSetUtil
