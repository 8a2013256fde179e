// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The list the tests expect for a bet, 20 outs first, a row a line, its
// cells split by tabs, for the tests that read the list from outside; or
// its headings alone. It needs nothing but a C++ compiler, so a package's
// tests can build it too.
//   expected_rows BET turn|river|turn-or-river
//   expected_rows headings

#include "expected.h"

#include <cstring>

namespace
{

void Print(const Row& row)
{
    std::printf("%s\t%s\t%s\t%s\n", row[0].c_str(), row[1].c_str(), row[2].c_str(),
                row[3].c_str());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "headings") == 0)
    {
        Print(ExpectedHeadings);
        return 0;
    }
    const char* const situations[] = {"turn", "river", "turn-or-river"};
    int situation = NoSituation;
    for (int i = Turn; argc == 3 && i <= TurnOrRiver; ++i)
        if (std::strcmp(argv[2], situations[i]) == 0)
            situation = i;
    if (situation == NoSituation)
    {
        std::fprintf(stderr, "usage: expected_rows BET turn|river|turn-or-river\n"
                             "       expected_rows headings\n");
        return 2;
    }
    for (const Row& row : ExpectedRows(FloatOf(argv[1]), situation))
        Print(row);
    return 0;
}
