// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// A long session in one process. Thousands of typed and pasted edits of
// the amount, radio changes, and help dialogs opened and closed every way.
// The list is checked against the inputs throughout, and the resident
// memory is watched for growth.

#include "calculator_support.h"
#include "help_support.h"
#include "proc_status.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <random>

namespace
{

#if defined(__SANITIZE_ADDRESS__)
const bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
const bool UnderAddressSanitizer = true;
#else
const bool UnderAddressSanitizer = false;
#endif
#else
const bool UnderAddressSanitizer = false;
#endif

const char TypedKeys[] = "0123456789.,-+eEa x";

// The amount as the tests read a bet, apart from the program's own parse:
// white space, then a signed decimal number with an optional exponent,
// and nothing after it. A number out of a double's range is no bet, nor
// is one whose float is not finite.
std::optional<double> BetOf(const std::string& text)
{
    size_t at = text.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string::npos)
        return std::nullopt;
    auto digits = [&] {
        const size_t from = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
            ++at;
        return at - from;
    };
    std::string number;
    if (text[at] == '-')
        number = "-";
    if (text[at] == '+' || text[at] == '-')
        ++at;
    const size_t start = at;
    size_t whole = digits(), fraction = 0;
    if (at < text.size() && text[at] == '.')
    {
        ++at;
        fraction = digits();
    }
    if (whole + fraction == 0)
        return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E'))
    {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (digits() == 0)
            return std::nullopt;
    }
    if (at != text.size())
        return std::nullopt;
    number += text.substr(start);
    double value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || !std::isfinite(static_cast<float>(value)))
        return std::nullopt;
    return value;
}

} // namespace

class SoakTest : public CalculatorTest
{
protected:
    // The rows the list must show for what the field and buttons hold now.
    std::vector<Row> Expected() const
    {
        const std::optional<double> bet = BetOf(amount->GetValue().utf8_string());
        if (!bet)
            return {};
        int chosen = NoSituation;
        for (int situation = Turn; situation <= TurnOrRiver; ++situation)
            if (radios[situation]->GetValue())
                chosen = situation;
        return ExpectedRows(static_cast<float>(*bet), chosen);
    }

    wxString RandomPaste()
    {
        static const char* const pieces[] = {"1", "0", "9", ".", "e", "-", "+", " ", "5",
                                             "x", "\xe2\x82\xac", "3", "E38", "e-3"};
        int length = std::uniform_int_distribution<int>(0, 12)(random);
        std::string text;
        for (int i = 0; i < length; ++i)
            text += pieces[std::uniform_int_distribution<size_t>(0, std::size(pieces) - 1)(random)];
        return wxString::FromUTF8(text);
    }

    wxString HugePaste()
    {
        std::string text(100 * 1024, '7');
        if (random() % 2)
            text[std::uniform_int_distribution<size_t>(0, text.size() - 1)(random)] = '.';
        return text;
    }

    std::mt19937 random{20261215};
};

TEST_F(SoakTest, TenThousandEditsAndFiveHundredDialogs)
{
    const int edits = 10000, dialogEvery = 20, warmUp = 1000;
    double warmResident = 0;
    int dialogs = 0;
    for (int edit = 1; edit <= edits; ++edit)
    {
        int kind = std::uniform_int_distribution<int>(0, 99)(random);
        if (edit % 1000 == 0)
            Replace(HugePaste());
        else if (kind < 5)
            Choose(static_cast<Situation>(random() % 3));
        else if (kind < 30 || amount->GetValue().length() > 24)
            Replace(RandomPaste());
        else if (kind < 40)
            Press(WXK_BACK);
        else
            Press(TypedKeys[random() % (sizeof TypedKeys - 1)]);

        ASSERT_EQ(list->GetItemCount(), static_cast<int>(Expected().size()))
            << "edit " << edit << " text " << amount->GetValue().Left(40) << " of "
            << amount->GetValue().length();
        if (edit % 50 == 0)
        {
            ASSERT_EQ(Rows(), Expected()) << "edit " << edit << " text " << amount->GetValue();
        }

        if (edit % dialogEvery == 0)
        {
            Way way = static_cast<Way>(dialogs++ % Ways);
            ASSERT_TRUE(RunHelp(frame, [&](HelpDlg* dialog) { CloseBy(way, dialog); }))
                << "dialog " << dialogs;
            ASSERT_EQ(HelpDialogs(), 0u);
        }
        if (edit == warmUp)
            warmResident = StatusKiB("VmRSS:");
    }

    Settle();
    EXPECT_EQ(dialogs, 500);
    EXPECT_EQ(wxTopLevelWindows.size(), 1u);
    EXPECT_EQ(Rows(), Expected());
    double finalResident = StatusKiB("VmRSS:");
    std::printf("resident memory: %.1f MiB after warm-up, %.1f MiB at the end\n",
                warmResident / 1024, finalResident / 1024);
    if (!UnderAddressSanitizer) // its quarantine holds freed memory on purpose
    {
        EXPECT_LE(finalResident, warmResident * 1.05);
    }
}
