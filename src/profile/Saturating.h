// Arithmetic for currencies, counters and scores: a sum past the integer's limit stops at the limit instead
// of wrapping, so a balance near the top never turns into a small or negative number.
#pragma once

#include <concepts>
#include <limits>

namespace lanebound {

template <std::integral T>
constexpr T SaturatingAdd(T value, T amount) {
    T sum{};
    if (!__builtin_add_overflow(value, amount, &sum)) return sum;
    return amount > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T SaturatingSubtract(T value, T amount) {
    T difference{};
    if (!__builtin_sub_overflow(value, amount, &difference)) return difference;
    return amount < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T SaturatingMultiply(T value, T factor) {
    T product{};
    if (!__builtin_mul_overflow(value, factor, &product)) return product;
    return (value < 0) == (factor < 0) ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

} // namespace lanebound
