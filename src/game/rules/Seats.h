#pragma once

/// Seat 0 is the human; 1, 2 and 3 are the opponents to the left, at the top and to the right. Play goes that way too.
inline constexpr int SeatCount = 4;

constexpr int SeatAfter(int seat, int turns = 1) {
    return (seat + turns) % SeatCount;
}
