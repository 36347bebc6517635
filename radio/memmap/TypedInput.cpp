/*
 * Cleans and reads text typed into a cell's in-place editor. It filters the text down to digits
 * plus an allowed set, reads a leading real number without regard to the locale, rounds that
 * number to an int and tests for the off shorthand. ParseRoundedInt chains the filter, cut, read
 * and round steps together.
 */
#include "radio/memmap/TypedInput.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "common/DecimalNumber.h"

namespace {

// Numbers are read from at most this many characters.
constexpr std::size_t kNumberLength = 9;

// What atof skips before a number.
constexpr std::string_view kLeadingBlanks = " \t\n\v\f\r";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// Example: with allowed ".-", the text "a1-b.2" becomes "1-.2".
void FilterTextChars(std::string& text, std::string_view allowed) {
    std::erase_if(text, [allowed](char c) {
        return !IsDigit(c) && allowed.find(c) == std::string_view::npos;
    });
}

std::string FilteredText(std::string_view text, std::string_view allowed) {
    std::string copy(text);
    FilterTextChars(copy, allowed);
    return copy;
}

double ReadReal(std::string_view text) {
    // An empty text, or one of blanks only, reads as 0.
    const std::size_t start = text.find_first_not_of(kLeadingBlanks);
    if (start == std::string_view::npos) {
        return 0;
    }
    text.remove_prefix(start);
    // from_chars reads no leading plus, so the sign is taken off here and put back on the result
    // at the end.
    const bool negative = text.front() == '-';
    if (negative || text.front() == '+') {
        text.remove_prefix(1);
    }
    // One sign only: from_chars would take a second "-" itself.
    if (text.empty() || text.front() == '-') {
        return 0;
    }
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // No number at the start and a value beyond a double's range both give 0.
    if (result.ec != std::errc()) {
        return 0;
    }
    return negative ? -value : value;
}

long long RoundHalfAway(double value) {
    return std::llround(value);
}

int ParseRoundedInt(std::string_view text) {
    // Example: "12.5 kHz" keeps "12.5", reads 12.5 and rounds to 13, while "-2.5" gives -3. The
    // clamp keeps the rounded value inside the int range before the cast.
    const std::string kept = FirstChars(FilteredText(text, ".-"), kNumberLength);
    const double value = std::clamp(ReadReal(kept), double{INT_MIN}, double{INT_MAX});
    return static_cast<int>(RoundHalfAway(value));
}

int ReadDigits(std::string_view text) {
    return ReadDecimal(text).value;
}

bool BeginsWithOff(std::string_view text) {
    return text.size() >= 2 && Lower(text[0]) == 'o' && Lower(text[1]) == 'f';
}

std::string FirstChars(std::string_view text, std::size_t n) {
    return std::string(text.substr(0, n));
}

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return upper;
}
