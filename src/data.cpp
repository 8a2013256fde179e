// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

#include "data.h"

#include <charconv>
#include <cmath>

namespace
{

const unsigned int Places = 2;
const int TurnUnseen = 47;
const int RiverUnseen = 46;

// printf's "%g" or "%f" at their default precision, always with '.' as the
// decimal point: to_chars is defined as printf in the "C" locale, so a
// locale set by anyone in the process cannot turn the point into a comma.
wxString FormatC(double value, std::chars_format format)
{
    char text[400]; // "%f" of the largest double needs 317
    std::to_chars_result end =
        std::to_chars(text, text + sizeof text, value, format, 6);
    return wxString::FromAscii(text, static_cast<size_t>(end.ptr - text));
}

wxString Percent(double value)
{
    return podsData::Round(FormatC(value, std::chars_format::general), Places) + wxS("%");
}

wxString Odds(float odds)
{
    return podsData::Round(FormatC(odds, std::chars_format::fixed), Places) + wxS(":1");
}

// The product of two floats is exact in double, so the cut shows its real
// digits: a float product would show 48.00 where the pot is 47.99.
wxString PotSize(float bet, float odds)
{
    double pot = static_cast<double>(bet) * static_cast<double>(odds);
    return podsData::Round(FormatC(pot, std::chars_format::fixed), Places);
}

} // namespace

const podsData StoredOdds[20] = {
    {20, 1.35f, 1.30f, 0.48f},   {19, 1.47f, 1.42f, 0.54f},
    {18, 1.61f, 1.56f, 0.60f},   {17, 1.77f, 1.71f, 0.67f},
    {16, 1.94f, 1.88f, 0.76f},   {15, 2.13f, 2.07f, 0.85f},
    {14, 2.36f, 2.28f, 0.96f},   {13, 2.62f, 2.54f, 1.08f},
    {12, 2.92f, 2.83f, 1.22f},   {11, 3.27f, 3.18f, 1.40f},
    {10, 3.70f, 3.60f, 1.61f},   {9, 4.22f, 4.11f, 1.86f},
    {8, 4.88f, 4.75f, 2.18f},    {7, 5.71f, 5.57f, 2.59f},
    {6, 6.83f, 6.67f, 3.14f},    {5, 8.40f, 8.20f, 3.91f},
    {4, 10.75f, 10.50f, 5.07f},  {3, 14.67f, 14.33f, 7.01f},
    {2, 22.50f, 22.00f, 10.88f}, {1, 46.00f, 45.00f, 22.50f},
};

podsData::podsData(int16_t outsCount, float turn, float river, float turnRiver)
    : outs(outsCount), oddsTurn(turn), oddsRiver(river), oddsTurnRiver(turnRiver)
{
}

wxString podsData::ReturnOuts() const
{
    return wxString::Format(wxS("%d"), static_cast<int>(outs));
}

wxString podsData::ReturnPrecTurn() const
{
    return Percent(static_cast<double>(outs * 100) / TurnUnseen);
}

wxString podsData::ReturnPrecRiver() const
{
    return Percent(static_cast<double>(outs * 100) / RiverUnseen);
}

wxString podsData::ReturnPrecTurnRiver() const
{
    double missTurn = static_cast<double>(TurnUnseen - outs) / TurnUnseen;
    double missRiver = static_cast<double>(RiverUnseen - outs) / RiverUnseen;
    double missBoth = missTurn * missRiver;
    return Percent((1 - missBoth) * 100);
}

wxString podsData::ReturnOddsTurn() const { return Odds(oddsTurn); }
wxString podsData::ReturnOddsRiver() const { return Odds(oddsRiver); }
wxString podsData::ReturnOddsTurnRiver() const { return Odds(oddsTurnRiver); }

wxString podsData::ReturnPodSizeTurn(float bet) const { return PotSize(bet, oddsTurn); }
wxString podsData::ReturnPodSizeRiver(float bet) const { return PotSize(bet, oddsRiver); }
wxString podsData::ReturnPodSizeTurnRiver(float bet) const { return PotSize(bet, oddsTurnRiver); }

wxString podsData::Round(const wxString& text, unsigned int places)
{
    int point = text.Find('.', true);
    if (point == wxNOT_FOUND)
        return text;
    return text.Mid(0, static_cast<size_t>(point) + places + 1);
}

bool podsData::ParseAmount(const wxString& text, double* amount)
{
    // strtod also takes hexadecimal, infinity and not-a-number; none of them
    // is a bet, and none can be typed through the numeric filter.
    if (text.find_first_not_of(" \t\n\v\f\r0123456789+-.eE") != wxString::npos)
        return false;
    double value;
    if (!text.ToCDouble(&value) || !std::isfinite(static_cast<float>(value)))
        return false;
    *amount = value;
    return true;
}
