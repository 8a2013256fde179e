// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The outs record: one outs count with its stored odds, and every text of
// its result row.

#ifndef BRIMFOLD_DATA_H
#define BRIMFOLD_DATA_H

#include <wx/string.h>

#include <cstdint>

class podsData
{
public:
    podsData(int16_t outsCount = 0, float turn = 0, float river = 0, float turnRiver = 0);

    wxString ReturnOuts() const;

    wxString ReturnPrecTurn() const;
    wxString ReturnPrecRiver() const;
    wxString ReturnPrecTurnRiver() const;

    wxString ReturnOddsTurn() const;
    wxString ReturnOddsRiver() const;
    wxString ReturnOddsTurnRiver() const;

    wxString ReturnPodSizeTurn(float bet) const;
    wxString ReturnPodSizeRiver(float bet) const;
    wxString ReturnPodSizeTurnRiver(float bet) const;

    // Cuts (never rounds) the text `places` characters after its last '.'.
    static wxString Round(const wxString& text, unsigned int places);

    // Parses a bet amount: the decimal form of strtod in the C locale, the
    // whole text, and a value that stays finite in single precision.
    static bool ParseAmount(const wxString& text, double* amount);

    int16_t outs;
    float oddsTurn;
    float oddsRiver;
    float oddsTurnRiver;
};

// The odds against completing with 20 outs down to 1, stored as data and
// never computed: five entries differ by 0.01 from the formulas on purpose.
extern const podsData StoredOdds[20];

#endif
