// Floating-point std::to_chars and std::from_chars for a standard library
// that lacks them.
//
// The libc++ that Emscripten 3.1.6 ships (libc++ 13) declares the integer
// overloads only; floating-point ones came with libc++ 14. The library's
// texts and CSV need them, so the web build includes this header before
// every source (-include). It adds the missing overloads, built on the C
// library's printf and strtod, which in Emscripten (musl's) convert exactly:
// printf rounds the exact binary value, strtod returns the nearest double.
// On a standard library that has them it adds nothing.
#pragma once

#include <charconv>
#include <cstddef>
#include <system_error>

namespace floatchars {

// The shortest decimal that reads back as `value`, in the form std::to_chars
// writes without a format: fixed or scientific, whichever is shorter
// (fixed on a tie), among equally short digit strings the one nearest the
// value. Writes at most `size` bytes; returns the count written, or -1 when
// the buffer is too small.
int shortest(char *out, std::size_t size, double value, bool scientificAllowed,
             bool fixedAllowed);

// `value` written by printf with the conversion `conversion` ('f', 'e', 'g'
// or 'a') and the given precision: rounded from the exact binary value, as
// std::to_chars with a format and a precision writes it.
int withPrecision(char *out, std::size_t size, double value, char conversion, int precision);

// The outcome of a write of `written` bytes, -1 meaning "did not fit", as
// to_chars reports it.
inline std::to_chars_result result(char *first, char *last, int written)
{
    if (written < 0)
        return {last, std::errc::value_too_large};
    return {first + written, std::errc{}};
}

// Reads a decimal number (no leading whitespace or '+'); returns the count
// of characters read, 0 when there is no number.
std::size_t parse(const char *first, const char *last, double &value);

} // namespace floatchars

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

inline to_chars_result to_chars(char *first, char *last, double value)
{
    return floatchars::result(first, last,
                            floatchars::shortest(first, last - first, value, true, true));
}

// The shortest form in hexadecimal is not provided: nothing here asks for it.
inline to_chars_result to_chars(char *first, char *last, double value, chars_format format)
{
    if (format == chars_format::hex)
        return {last, errc::not_supported};
    const bool fixedAllowed = (format & chars_format::fixed) == chars_format::fixed;
    const bool scientificAllowed =
        (format & chars_format::scientific) == chars_format::scientific;
    return floatchars::result(
        first, last,
        floatchars::shortest(first, last - first, value, scientificAllowed, fixedAllowed));
}

inline to_chars_result to_chars(char *first, char *last, double value, chars_format format,
                                int precision)
{
    const char conversion = format == chars_format::fixed        ? 'f'
                            : format == chars_format::scientific ? 'e'
                            : format == chars_format::hex        ? 'a'
                                                                 : 'g';
    return floatchars::result(
        first, last, floatchars::withPrecision(first, last - first, value, conversion, precision));
}

inline from_chars_result from_chars(const char *first, const char *last, double &value,
                                    chars_format = chars_format::general)
{
    const std::size_t read = floatchars::parse(first, last, value);
    if (read == 0)
        return {first, errc::invalid_argument};
    return {first + read, errc{}};
}

} // namespace std
#endif
