// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// Results worked out by the tests themselves, in integer arithmetic that no
// locale touches, to hold the program's texts against.

#ifndef BRIMFOLD_EXPECTED_H
#define BRIMFOLD_EXPECTED_H

#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <string>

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
// locale the test runs in.
inline float FloatOf(const char* text)
{
    float value = 0;
    std::from_chars(text, text + std::strlen(text), value);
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

// The pot for any bet: the exact product of the two floats (a long double
// holds it whole), shown to six decimals as "%f" would, then cut to two.
// The decimal point may be the locale's; the result's is always '.'.
inline std::string ExpectedPot(float bet, const char* oddsText)
{
    const long double product = static_cast<long double>(bet) * FloatOf(oddsText);
    std::string text(static_cast<size_t>(std::snprintf(nullptr, 0, "%.6Lf", product)) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.6Lf", product);
    const size_t point = text.find_first_of(".,");
    return text.substr(0, point) + "." + text.substr(point + 1, 2);
}

#endif
