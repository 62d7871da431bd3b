#pragma once

#include "base/Errors.h"
#include "base/Random.h"

#include <ranges>
#include <utility>
#include <vector>

/// A vector as a stack or a queue, and chance applied to sequences. Taking from an empty one raises `ArgumentError`.
namespace Zarel::Util::CollectionUtil {

/// The generator for callers who bring none, seeded from the clock; assign to replace it. It has no lock.
Base::Random& CollectionUtilRandom();

template <class T>
void Push(std::vector<T>& list, std::type_identity_t<T> item) {
    list.push_back(std::move(item));
}

template <class T>
const T& Peek(const std::vector<T>& list) {
    if (list.empty())
        throw Base::ArgumentError("The stack is empty");
    return list.back();
}

template <class T>
T Pop(std::vector<T>& list) {
    if (list.empty())
        throw Base::ArgumentError("The stack is empty");
    T top = std::move(list.back());
    list.pop_back();
    return top;
}

template <class T>
void Enqueue(std::vector<T>& list, std::type_identity_t<T> item) {
    Push(list, std::move(item));
}

template <class T>
T Dequeue(std::vector<T>& list) {
    if (list.empty())
        throw Base::ArgumentError("The queue is empty");
    T head = std::move(list.front());
    list.erase(list.begin());
    return head;
}

/// For an empty list, a default element, and no number is drawn.
template <std::ranges::random_access_range List>
std::ranges::range_value_t<List> RandomElement(const List& list, Base::Random& generator = CollectionUtilRandom()) {
    const int count = static_cast<int>(std::ranges::size(list));
    return count > 0 ? std::ranges::begin(list)[generator.Next(count)] : std::ranges::range_value_t<List>();
}

/// Unlike `std::shuffle`, a seed gives the same order with every standard library.
template <std::ranges::random_access_range List>
void Shuffle(List& list, Base::Random& generator = CollectionUtilRandom()) {
    const int count = static_cast<int>(std::ranges::size(list));
    const auto first = std::ranges::begin(list);
    for (int i = 0; i + 1 < count; ++i)
        std::ranges::iter_swap(first + i, first + generator.Next(i, count));
}

template <std::ranges::input_range Sequence>
auto ToShuffledList(Sequence&& sequence, Base::Random& generator = CollectionUtilRandom()) {
    std::vector<std::ranges::range_value_t<Sequence>> shuffled;
    for (const auto& element : sequence) {
        shuffled.push_back(element);
        const int place = generator.Next(static_cast<int>(shuffled.size()));
        std::ranges::iter_swap(shuffled.begin() + place, shuffled.end() - 1);
    }
    return shuffled;
}

}  // namespace Zarel::Util::CollectionUtil
