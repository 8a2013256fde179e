// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// libFuzzer target on the way from amount text to the list's texts. It
// runs the parse the recalculation pass makes, then all 60 texts of the
// three situations. Each text's shape is checked, and the pot sizes
// against glibc's own printf.

#include "data.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

void Fail(const char* what, const std::string& text)
{
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
    std::abort();
}

bool AllDigits(const std::string& text, size_t from, size_t to)
{
    if (from >= to)
        return false;
    for (size_t i = from; i < to; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// [-]digits.dd followed by `suffix`
bool Shaped(const std::string& text, const char* suffix, bool signAllowed)
{
    size_t end = text.size() - std::strlen(suffix);
    if (text.size() < std::strlen(suffix) + 4 || text.compare(end, std::string::npos, suffix) != 0)
        return false;
    size_t start = signAllowed && text[0] == '-' ? 1 : 0;
    return text[end - 3] == '.' && AllDigits(text, start, end - 3) &&
           AllDigits(text, end - 2, end);
}

// "%f" of the exact double product, cut two places after the point.
std::string PrintfPot(float bet, float odds)
{
    double pot = static_cast<double>(bet) * static_cast<double>(odds);
    int length = std::snprintf(nullptr, 0, "%f", pot);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), "%f", pot);
    text.resize(static_cast<size_t>(length));
    return text.substr(0, text.rfind('.') + 3);
}

void CheckPot(const wxString& made, float bet, float odds)
{
    std::string text = made.ToStdString();
    if (!Shaped(text, "", true))
        Fail("pot text misshapen", text);
    if (text != PrintfPot(bet, odds))
        Fail("pot text differs from printf", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Anything a paste can put into the field.
    wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    double amount = 0;
    if (!podsData::ParseAmount(text, &amount))
        return 0;

    float bet = static_cast<float>(amount);
    if (!std::isfinite(bet))
        Fail("parsed amount is not a finite float", text.ToStdString());
    std::string ascii = text.ToStdString();
    char* end = nullptr;
    double again = std::strtod(ascii.c_str(), &end);
    if (*end != '\0' || again != amount)
        Fail("parse differs from strtod", ascii);

    for (const podsData& r : StoredOdds)
    {
        for (const wxString& pct : {r.ReturnPrecTurn(), r.ReturnPrecRiver(), r.ReturnPrecTurnRiver()})
            if (!Shaped(pct.ToStdString(), "%", false))
                Fail("percentage misshapen", pct.ToStdString());
        for (const wxString& odds : {r.ReturnOddsTurn(), r.ReturnOddsRiver(), r.ReturnOddsTurnRiver()})
            if (!Shaped(odds.ToStdString(), ":1", false))
                Fail("odds misshapen", odds.ToStdString());
        CheckPot(r.ReturnPodSizeTurn(bet), bet, r.oddsTurn);
        CheckPot(r.ReturnPodSizeRiver(bet), bet, r.oddsRiver);
        CheckPot(r.ReturnPodSizeTurnRiver(bet), bet, r.oddsTurnRiver);
    }
    return 0;
}
