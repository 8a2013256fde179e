// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The odds model: every text a record produces, checked against values the
// test works out on its own.

#include "data.h"
#include "expected.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstring>
#include <stdexcept>
#include <string>

namespace
{

// Checks the texts and floats of the stored odds records against figures reached another way, from
// OddsText and the Expected functions, or written out by hand. Record looks a record up by its
// outs, because StoredOdds runs from 20 outs down while OddsText runs from 1 out up; S turns its
// texts into std::string for comparing. The last two tests need no record: they give raw text to
// the cutting and parsing functions that podsData offers as statics.
std::string S(const wxString& text)
{
    return text.ToStdString();
}

// Searches by outs, so callers don't depend on the order of StoredOdds. The reference is to the
// stored record itself, not a copy. Outs that no record has throw, which GoogleTest reports as a
// failure of the running test.
const podsData& Record(int outs)
{
    for (const podsData& record : StoredOdds)
        if (record.outs == outs)
            return record;
    throw std::out_of_range("no record");
}

} // namespace

TEST(Model, StoredOddsHoldEveryOutsOnceAsTheNearestFloatOfTheTable)
{
    for (int outs = 1; outs <= 20; ++outs)
    {
        const podsData& r = Record(outs);
        SCOPED_TRACE(outs);
        EXPECT_EQ(r.oddsTurn, FloatOf(OddsText[outs - 1][0]));
        EXPECT_EQ(r.oddsRiver, FloatOf(OddsText[outs - 1][1]));
        EXPECT_EQ(r.oddsTurnRiver, FloatOf(OddsText[outs - 1][2]));
    }
    // Pins the order, most outs first; the searches by outs above would pass in any order.
    EXPECT_EQ(StoredOdds[0].outs, 20);
    EXPECT_EQ(StoredOdds[19].outs, 1);
    EXPECT_EQ(Record(18).oddsTurn, Record(10).oddsTurnRiver);
    // The nearest float to 0.48 lies just below it. Widening to double is exact, so this pins the
    // very value that makes a bet of 100 give 47.99 and not 48.00.
    EXPECT_EQ(static_cast<double>(Record(20).oddsTurnRiver), 0.4799999892711639404296875);
}

TEST(Model, PercentagesAreTheExactChanceCutToTwoDecimals)
{
    for (int outs = 1; outs <= 20; ++outs)
    {
        const podsData& r = Record(outs);
        SCOPED_TRACE(outs);
        EXPECT_EQ(S(r.ReturnPrecTurn()), ExpectedPercent(outs, 0));
        EXPECT_EQ(S(r.ReturnPrecRiver()), ExpectedPercent(outs, 1));
        EXPECT_EQ(S(r.ReturnPrecTurnRiver()), ExpectedPercent(outs, 2));
    }
    // Spot values from the rules, where "%g" drops a digit or rounding would differ.
    EXPECT_EQ(S(Record(1).ReturnPrecTurn()), "2.12%");
    EXPECT_EQ(S(Record(6).ReturnPrecTurn()), "12.76%");
    EXPECT_EQ(S(Record(12).ReturnPrecRiver()), "26.08%");
    EXPECT_EQ(S(Record(20).ReturnPrecRiver()), "43.47%");
    // One out with two cards to come misses with 46/47 * 45/46 = 45/47, which leaves 2/47: the
    // chance of two outs on one card.
    EXPECT_EQ(S(Record(1).ReturnPrecTurnRiver()), S(Record(2).ReturnPrecTurn()));
}

// For 20 outs the third float is 0.47999998..., which a plain cut would show as 0.47; the text
// must still read 0.48.
TEST(Model, OddsShowTheTableFigureEvenWhenTheFloatLiesBelowIt)
{
    for (int outs = 1; outs <= 20; ++outs)
    {
        const podsData& r = Record(outs);
        SCOPED_TRACE(outs);
        EXPECT_EQ(S(r.ReturnOddsTurn()), std::string(OddsText[outs - 1][0]) + ":1");
        EXPECT_EQ(S(r.ReturnOddsRiver()), std::string(OddsText[outs - 1][1]) + ":1");
        EXPECT_EQ(S(r.ReturnOddsTurnRiver()), std::string(OddsText[outs - 1][2]) + ":1");
    }
}

TEST(Model, PotSizesAreTheDoubleProductCut)
{
    // The figures fit the product of the two floats, taken in double, written with six decimals
    // and then cut to two. At 20 outs 1.2999999523 * 100 gives 129.999995 and so 129.99, while a
    // bet of 1 gives 1.300000 and so 1.30. Negative bets are cut toward zero. 123456789 is no
    // float: the nearest is 123456792, and 46 times that is 5679012432.
    struct Case
    {
        float bet;
        int outs;
        const char *turn, *river, *turnRiver;
    } cases[] = {
        {100, 20, "135.00", "129.99", "47.99"},
        {100, 8, "488.00", "475.00", "218.00"},
        {100, 5, "839.99", "819.99", "391.00"},
        {100, 1, "4600.00", "4500.00", "2250.00"},
        {10.5f, 20, "14.17", "13.64", "5.04"},
        {1, 20, "1.35", "1.30", "0.48"},
        {-100, 20, "-135.00", "-129.99", "-47.99"},
        {0.01f, 20, "0.01", "0.01", "0.00"},
        {1000000, 20, "1350000.02", "1299999.95", "479999.98"},
        {123456789.0f, 1, "5679012432.00", "5555555640.00", "2777777820.00"},
        // glibc's printf rounding up, as it does in FE_UPWARD, reads 17.94.
        {0.39f, 1, "17.93", "17.54", "8.77"},
    };
    for (const Case& c : cases)
    {
        const podsData& r = Record(c.outs);
        SCOPED_TRACE(testing::Message() << c.bet << " at " << c.outs);
        EXPECT_EQ(S(r.ReturnPodSizeTurn(c.bet)), c.turn);
        EXPECT_EQ(S(r.ReturnPodSizeRiver(c.bet)), c.river);
        EXPECT_EQ(S(r.ReturnPodSizeTurnRiver(c.bet)), c.turnRiver);
    }

    // Counts the texts that a switch from cutting to rounding would change, such as 129.99 to
    // 130.00.
    int endingIn99 = 0;
    for (const podsData& r : StoredOdds)
    {
        SCOPED_TRACE(r.outs);
        EXPECT_EQ(S(r.ReturnPodSizeTurn(100)), ExpectedPot(100, OddsText[r.outs - 1][0]));
        EXPECT_EQ(S(r.ReturnPodSizeRiver(100)), ExpectedPot(100, OddsText[r.outs - 1][1]));
        EXPECT_EQ(S(r.ReturnPodSizeTurnRiver(100)), ExpectedPot(100, OddsText[r.outs - 1][2]));
        for (const wxString& pot :
             {r.ReturnPodSizeTurn(100), r.ReturnPodSizeRiver(100), r.ReturnPodSizeTurnRiver(100)})
            endingIn99 += pot.EndsWith(".99");
        EXPECT_EQ(S(r.ReturnPodSizeTurn(0)), "0.00");
        EXPECT_EQ(S(r.ReturnPodSizeRiver(0)), "0.00");
        EXPECT_EQ(S(r.ReturnPodSizeTurnRiver(0)), "0.00");
    }
    EXPECT_EQ(endingIn99, 22);
}

// Anything in the process may leave the floating point rounding mode
// changed; the texts are the same in every mode.
TEST(Model, EveryTextHoldsInEveryRoundingMode)
{
    // 3.4e38f is near the largest float, so its product with odds such as 1.35 fits only in a
    // double. 1e-45f becomes the smallest float above zero, and 0.39f comes with both signs
    // because rounding up and rounding down trade places below zero.
    const float bets[] = {0.39f, -0.39f, 100, 10.5f, 0.01f, 1e6f, 123456789.0f, 3.4e38f, 1e-45f};
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO})
    {
        SCOPED_TRACE(testing::Message() << "rounding mode " << mode);
        ASSERT_EQ(std::fesetround(mode), 0);
        for (const podsData& r : StoredOdds)
        {
            SCOPED_TRACE(r.outs);
            const char* const* odds = OddsText[r.outs - 1];
            // The expected texts are worked out in the changed mode too, so the Expected functions
            // must not depend on it either.
            EXPECT_EQ(S(r.ReturnPrecTurn()), ExpectedPercent(r.outs, 0));
            EXPECT_EQ(S(r.ReturnPrecRiver()), ExpectedPercent(r.outs, 1));
            EXPECT_EQ(S(r.ReturnPrecTurnRiver()), ExpectedPercent(r.outs, 2));
            for (float bet : bets)
            {
                SCOPED_TRACE(bet);
                EXPECT_EQ(S(r.ReturnPodSizeTurn(bet)), ExpectedPot(bet, odds[0]));
                EXPECT_EQ(S(r.ReturnPodSizeRiver(bet)), ExpectedPot(bet, odds[1]));
                EXPECT_EQ(S(r.ReturnPodSizeTurnRiver(bet)), ExpectedPot(bet, odds[2]));
            }
        }
    }
    // The mode outlives the test, and later tests on this thread would otherwise run in
    // FE_TOWARDZERO. A failed EXPECT doesn't leave the test, so a mismatch above still gets here.
    std::fesetround(FE_TONEAREST);
}

TEST(Model, DefaultRecordIsAllZeroAndCopiesAreBitExact)
{
    podsData zero;
    EXPECT_EQ(S(zero.ReturnOuts()), "0");
    // A zero percentage has no decimals, while zero odds and pots show two.
    for (const wxString& pct :
         {zero.ReturnPrecTurn(), zero.ReturnPrecRiver(), zero.ReturnPrecTurnRiver()})
        EXPECT_EQ(S(pct), "0%");
    for (const wxString& odds :
         {zero.ReturnOddsTurn(), zero.ReturnOddsRiver(), zero.ReturnOddsTurnRiver()})
        EXPECT_EQ(S(odds), "0.00:1");
    EXPECT_EQ(S(zero.ReturnPodSizeTurnRiver(100)), "0.00");

    podsData copy(Record(20));
    // Built empty first, so that the next line runs the assignment and not the copy constructor.
    podsData assigned;
    assigned = Record(20);
    for (const podsData& r : {copy, assigned})
    {
        EXPECT_EQ(r.outs, 20);
        // Compares bits, not values, over three floats starting at oddsTurn; it relies on the
        // three odds lying side by side in the record.
        EXPECT_EQ(std::memcmp(&r.oddsTurn, &Record(20).oddsTurn, sizeof(float) * 3), 0);
    }
}

// Only digits beyond the wanted places after the last point go: "1.2.345" becomes "1.2.34", "50"
// and "0.5" stay as they are, and with 0 places the point itself remains.
TEST(Model, RoundCutsAfterTheLastPointWithoutRoundingOrPadding)
{
    struct Case
    {
        const char* text;
        unsigned int places;
        const char* cut;
    } cases[] = {
        {"2.12766", 2, "2.12"}, {"47.999999", 2, "47.99"}, {"50", 2, "50"},
        {"0.5", 2, "0.5"},      {"3.14159", 0, "3."},      {"-13.5999", 2, "-13.59"},
        {"1.2.345", 2, "1.2.34"}, {"", 2, ""},
    };
    for (const Case& c : cases)
    {
        wxString text = c.text;
        EXPECT_EQ(S(podsData::Round(text, c.places)), c.cut) << c.text;
        // The caller's string must come out unchanged.
        EXPECT_EQ(S(text), c.text);
    }
}

// Leading blanks pass but trailing ones don't. 1e39 fits a double and is still refused, being
// beyond a float's range; 1e-400 is too small even for a double. Hex, inf and nan are refused
// although strtod reads them.
TEST(Model, AmountParsesOnlyAsAFiniteDecimalInTheCLocale)
{
    struct Case
    {
        const char* text;
        bool parses;
        double value;
    } cases[] = {
        {"100", true, 100},     {"  100", true, 100},  {"\t7", true, 7},
        {"1e3", true, 1000},    {"-10", true, -10},    {"+.5e1", true, 5},
        {"10.5", true, 10.5},   {"0", true, 0},        {"3.4e38", true, 3.4e38},
        {"100 ", false, 0},     {"1,5", false, 0},     {"-", false, 0},
        {"", false, 0},         {"1e999", false, 0},   {"1e-400", false, 0},
        {"1e39", false, 0},     {"-1e39", false, 0},   {"inf", false, 0},
        {"nan", false, 0},      {"0x10", false, 0},    {"infinity", false, 0},
        {"1e", false, 0},       {".", false, 0},       {"12abc", false, 0},
    };
    for (const Case& c : cases)
    {
        double value = -1;
        EXPECT_EQ(podsData::ParseAmount(c.text, &value), c.parses) << '"' << c.text << '"';
        if (c.parses)
        {
            // Compared as doubles, so 3.4e38 must not have been narrowed to a float on the way.
            // After a refusal the value is left unchecked.
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}
