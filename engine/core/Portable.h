// Standard-library pieces the web build's libc++ 13 lacks, under names of our own: the
// standard ones wherever the library has them (the desktop builds), small stand-ins otherwise.
#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>
#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace engine {

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>)
To BitCast(const From& from) {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
#endif
}

namespace portable {

// from_chars for a float over strtod, which takes more: leading blanks and '+' are refused
// first, and hexadecimal is read as from_chars reads it (the "0" before the 'x'). Built everywhere so the desktop tests check it too.
template <class T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last) return {first, std::errc::invalid_argument};
    const unsigned char lead = static_cast<unsigned char>(*digits);
    if (!(std::isdigit(lead) || lead == '.' || std::tolower(lead) == 'i' || std::tolower(lead) == 'n'))
        return {first, std::errc::invalid_argument};
    if (last - digits > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) last = digits + 1;  // "0", then "x..."
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    const T narrowed = static_cast<T>(parsed);
    const bool overflow = (std::isinf(narrowed) && !std::isinf(parsed)) || (narrowed == 0 && parsed != 0);
    if ((errno == ERANGE && (std::isinf(parsed) || parsed == 0)) || overflow) return {ptr, std::errc::result_out_of_range};
    value = narrowed;
    return {ptr, std::errc{}};
}

// to_chars for a float: the fewest significant digits that read back as the same value.
template <class T>
std::to_chars_result FloatToChars(char* first, char* last, T value) {
    constexpr int kMost = std::is_same_v<T, float> ? 9 : 17;
    char buffer[64];
    int n = 0;
    for (int digits = 1; digits <= kMost; ++digits) {
        n = std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (!std::isfinite(value) || static_cast<T>(std::strtod(buffer, nullptr)) == value) break;
    }
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, buffer, static_cast<std::size_t>(n));
    return {first + n, std::errc{}};
}

}  // namespace portable

// std::from_chars and std::to_chars (shortest round trip) for integers and floats.
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>) return portable::FloatFromChars(first, last, value);
    else
#endif
        return std::from_chars(first, last, value);
}

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>) return portable::FloatToChars(first, last, value);
    else
#endif
        return std::to_chars(first, last, value);
}

}  // namespace engine
