// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// Results worked out by the tests themselves, in integer arithmetic that no
// locale touches, to hold the program's texts against.

#ifndef BRIMFOLD_EXPECTED_H
#define BRIMFOLD_EXPECTED_H

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <array>
#include <string>
#include <vector>

// The stored odds as written in the published table, 1 out first:
// turn, river, turn or river.
inline const char* const OddsText[20][3] = {
    {"46.00", "45.00", "22.50"}, {"22.50", "22.00", "10.88"}, {"14.67", "14.33", "7.01"},
    {"10.75", "10.50", "5.07"},  {"8.40", "8.20", "3.91"},    {"6.83", "6.67", "3.14"},
    {"5.71", "5.57", "2.59"},    {"4.88", "4.75", "2.18"},    {"4.22", "4.11", "1.86"},
    {"3.70", "3.60", "1.61"},    {"3.27", "3.18", "1.40"},    {"2.92", "2.83", "1.22"},
    {"2.62", "2.54", "1.08"},    {"2.36", "2.28", "0.96"},    {"2.13", "2.07", "0.85"},
    {"1.94", "1.88", "0.76"},    {"1.77", "1.71", "0.67"},    {"1.61", "1.56", "0.60"},
    {"1.47", "1.42", "0.54"},    {"1.35", "1.30", "0.48"},
};

// The float nearest to a decimal text, read as in the "C" locale whatever
// locale the test runs in, and whatever rounding mode: from_chars follows
// the mode, as strtod does.
inline float FloatOf(const char* text)
{
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    float value = 0;
    std::from_chars(text, text + std::strlen(text), value);
    std::fesetround(mode);
    return value;
}

// n / d as a percentage cut to two decimals.
inline std::string TruncatedPercent(long n, long d)
{
    long hundredths = n * 100 / d;
    char text[32];
    std::snprintf(text, sizeof text, "%ld.%02ld%%", hundredths / 100, hundredths % 100);
    return text;
}

// The chance of completing with `outs` in situation 0 (turn), 1 (river)
// or 2 (turn or river).
inline std::string ExpectedPercent(int outs, int situation)
{
    const long both = 47 * 46;
    if (situation == 0)
        return TruncatedPercent(outs * 100L, 47);
    if (situation == 1)
        return TruncatedPercent(outs * 100L, 46);
    return TruncatedPercent((both - (47L - outs) * (46L - outs)) * 100, both);
}

// A float as sign, integer and power of two: value = ±mantissa * 2^exponent.
struct ExactFloat
{
    bool negative;
    uint64_t mantissa;
    int exponent;
};

inline ExactFloat ExactOf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 23) & 0xff);
    const uint64_t fraction = bits & 0x7fffff;
    // Subnormals have no hidden bit and the smallest exponent.
    if (biased == 0)
        return {(bits >> 31) != 0, fraction, -149};
    return {(bits >> 31) != 0, fraction | 0x800000, biased - 150};
}

// A whole number in decimal digits, most significant first, that grows by
// small factors: all the pot's exact value needs.
inline void MultiplyDigits(std::string& digits, unsigned factor)
{
    unsigned carry = 0;
    for (size_t i = digits.size(); i-- > 0;)
    {
        const unsigned d = static_cast<unsigned>(digits[i] - '0') * factor + carry;
        digits[i] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    for (; carry; carry /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
}

// The pot for any bet, in integer arithmetic alone: the exact product of
// the two floats, rounded to six decimals as a correctly rounded "%f" does
// (half to even), then cut to two. No printf and no floating point state
// take part.
inline std::string ExpectedPot(float bet, const char* oddsText)
{
    const ExactFloat b = ExactOf(bet), o = ExactOf(FloatOf(oddsText));
    const uint64_t product = b.mantissa * o.mantissa; // under 2^48
    const int exponent = b.exponent + o.exponent;
    // product * 2^exponent * 10^6, written as a whole number over 10^k.
    std::string digits = std::to_string(product);
    for (int i = 0; i < 6; ++i)
        MultiplyDigits(digits, 10);
    size_t k = 0;
    for (int i = 0; i < std::abs(exponent); ++i)
        MultiplyDigits(digits, exponent > 0 ? 2 : 5);
    if (exponent < 0)
        k = static_cast<size_t>(-exponent); // 2^-n = 5^n / 10^n
    if (digits.size() <= k)
        digits.insert(0, k + 1 - digits.size(), '0');
    std::string millionths = digits.substr(0, digits.size() - k);
    const std::string rest = digits.substr(digits.size() - k);
    // Round half to even on what lies past the sixth decimal.
    const std::string half = k ? "5" + std::string(k - 1, '0') : "";
    const int past = k ? rest.compare(half) : -1;
    const bool odd = (millionths.back() - '0') % 2 == 1;
    if (past > 0 || (past == 0 && odd))
    {
        size_t i = millionths.size();
        while (i > 0 && millionths[i - 1] == '9')
            millionths[--i] = '0';
        if (i == 0)
            millionths.insert(0, "1");
        else
            ++millionths[i - 1];
    }
    if (millionths.size() < 7)
        millionths.insert(0, 7 - millionths.size(), '0');
    const size_t whole = millionths.size() - 6;
    return (b.negative ? "-" : "") + millionths.substr(0, whole) + "." +
           millionths.substr(whole, 2);
}

using Row = std::array<std::string, 4>;

// The list's headings, left to right.
inline const Row ExpectedHeadings = {"Outs", "Pct.", "Odds", "Pot size should be at least $"};

// The situations in the order of the odds' columns. NoSituation holds until
// the user chooses one.
enum Situation
{
    NoSituation = -1,
    Turn,
    River,
    TurnOrRiver
};

// The list for a bet in a situation, 20 outs at the top: the outs alone
// while no situation is chosen.
inline std::vector<Row> ExpectedRows(float bet, int situation)
{
    std::vector<Row> rows;
    for (int outs = 20; outs >= 1; --outs)
    {
        if (situation == NoSituation)
        {
            rows.push_back({std::to_string(outs), "", "", ""});
            continue;
        }
        const char* odds = OddsText[outs - 1][situation];
        rows.push_back({std::to_string(outs), ExpectedPercent(outs, situation),
                        std::string(odds) + ":1", ExpectedPot(bet, odds)});
    }
    return rows;
}

#endif
