// SPDX-FileCopyrightText: 2027 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The calculator's table beside a GtkTreeView of its shape, through the
// same moves of a user's: no answer and nothing told may differ.

#include "differential.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <random>

TEST_F(DifferentialTest, TheTableAnswersAndTellsAsAGtkTreeViewThroughAUsersMoves)
{
    ExpectNoDifference({
        "type 1", "type 0", "type 0", "River", "Turn or River", "select a row", "erase", "erase",
        "erase", "type 1", "type ,", "paste 100", "Turn", "Tab in", "Down", "Page Down", "End",
        "Up", "Right", "Right", "Page Up", "Left", "Home", "help opened and closed",
        "wheel down", "wheel down", "wheel up", "back to the field", "help opened and closed"
    });
}

// Keys that cannot move the cursor, with a second row selected: at the
// first row Home and Page Up, at the last End and Page Down.
TEST_F(DifferentialTest, AKeyAtTheListsEdgeWithTwoRowsSelectedShowsNoDifference)
{
    ExpectNoDifference({"type 1", "Tab in", "select a row", "Page Up", "select a row", "Home",
                        "End", "select a row", "Page Down", "select a row", "End"});
}

// The desktop's text scale changed while the keyboard is in the list: run
// beside an X settings manager (tests/tools/xsettings_run.sh).
TEST_F(DifferentialTest, AChangeOfScaleShowsNoDifference)
{
    ExpectNoDifference({
        "type 1", "type 0", "type 0", "River", "Tab in", "Down", "text at 1.25", "Down",
        "wheel down", "wheel up", "text at 1", "End", "Up"
    });
}

// A series of moves drawn at random, from BRIMFOLD_TEST_SEED when set,
// of every move AllMoves marks as drawn. The keys in the list come mixed
// with the moves outside it. A difference is
// shown by the shortest series found that still shows it.
TEST_F(DifferentialTest, ASeriesOfMovesDrawnAtRandomShowsNoDifference)
{
    wxString text;
    unsigned long seed = std::random_device()();
    if (wxGetEnv("BRIMFOLD_TEST_SEED", &text))
        text.ToULong(&seed);
    // The seed first: a run cut short by its time still shows it.
    std::cout << "seed " << seed << " (BRIMFOLD_TEST_SEED=" << seed << " draws it again)"
              << std::endl;
    std::mt19937 random(static_cast<unsigned>(seed));
    std::vector<Move> drawn;
    std::copy_if(AllMoves.begin(), AllMoves.end(), std::back_inserter(drawn),
                 [](const Move& move) { return move.drawn; });
    std::vector<Move> series;
    for (int i = 0; i < 30; ++i)
        series.push_back(drawn[random() % drawn.size()]);
    std::string difference = Run(series);
    if (difference.empty())
        return;
    std::vector<Move> shortest = series;
    for (size_t i = 0; i < shortest.size();)
    {
        std::vector<Move> fewer;
        for (size_t j = 0; j < shortest.size(); ++j)
            if (j != i)
                fewer.push_back(shortest[j]);
        const std::string shown = Run(fewer);
        if (shown.empty())
            ++i;
        else
        {
            shortest = fewer;
            difference = shown;
        }
    }
    ADD_FAILURE() << "seed " << seed << " (BRIMFOLD_TEST_SEED=" << seed
                  << " draws it again); the shortest series: " << NamesOf(shortest) << "\n"
                  << difference;
}

// The list made as high as leaves 1, 2 and 3 pixels of its last row in
// view, then scrolled: each cell is placed, or not, as GtkTreeView places
// it.
TEST_F(DifferentialTest, ARowShowingOnlyItsEdgeIsPlacedAsByAGtkTreeView)
{
    ExpectNoDifference({
        "type 1", "type 0", "type 0", "River", "1 pixel of a row in view", "wheel down",
        "wheel up", "2 pixels of a row in view", "wheel down", "3 pixels of a row in view",
        "Tab in", "End", "Up"
    });
}

// The list rebuilt while it is scrolled to its end, the keyboard gone to
// a situation: it shows its first rows again.
TEST_F(DifferentialTest, ARebuildWhileScrolledToTheEndShowsNoDifference)
{
    ExpectNoDifference({
        "paste 100", "Tab in", "End", "Turn or River"
    });
}

// The keyboard in and out of the list between rebuilds, and into it again
// from the field it is in: the cell cursor keeps its row and column.
TEST_F(DifferentialTest, TheKeyboardBackInTheListAfterARebuildShowsNoDifference)
{
    ExpectNoDifference({
        "type 1", "type 0", "type 0", "River", "Tab in", "Down", "Right", "type 0", "Tab in",
        "Tab in", "Turn", "Tab in"
    });
}

