// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// libFuzzer target on the way from amount text to the list's texts. It
// runs the parse the recalculation pass makes, then all 60 texts of the
// three situations, in the rounding mode a library may have left set.
// Each text's shape is checked, and every pot against the exact product
// worked out in integers (tests/lib/expected.h).

#include "data.h"
#include "expected.h"

#include <cfenv>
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

// Each pot against the integer oracle, which shares no printf, no
// to_chars and no floating point state with the program.
void CheckPot(const wxString& made, float bet, const char* odds)
{
    std::string text = made.ToStdString();
    if (!Shaped(text, "", true))
        Fail("pot text misshapen", text);
    if (text != ExpectedPot(bet, odds))
        Fail("pot text differs from the exact product's", text + "\" for a bet of " +
                                                          std::to_string(bet) + " at " + odds);
}

// All 60 texts of one amount.
void CheckRows(float bet)
{
    for (const podsData& r : StoredOdds)
    {
        for (const wxString& pct : {r.ReturnPrecTurn(), r.ReturnPrecRiver(), r.ReturnPrecTurnRiver()})
            if (!Shaped(pct.ToStdString(), "%", false))
                Fail("percentage misshapen", pct.ToStdString());
        for (const wxString& odds : {r.ReturnOddsTurn(), r.ReturnOddsRiver(), r.ReturnOddsTurnRiver()})
            if (!Shaped(odds.ToStdString(), ":1", false))
                Fail("odds misshapen", odds.ToStdString());
        const char* const* odds = OddsText[r.outs - 1];
        CheckPot(r.ReturnPodSizeTurn(bet), bet, odds[0]);
        CheckPot(r.ReturnPodSizeRiver(bet), bet, odds[1]);
        CheckPot(r.ReturnPodSizeTurnRiver(bet), bet, odds[2]);
    }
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

    // Also as though something in the process left printf rounding up.
    for (int mode : {FE_TONEAREST, FE_UPWARD})
    {
        std::fesetround(mode);
        CheckRows(bet);
    }
    std::fesetround(FE_TONEAREST);
    return 0;
}
