// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The list the tests expect for a bet, 20 outs first, a row a line, its
// cells split by tabs, for the tests that read the list from outside.
//   expected_rows BET turn|river|turn-or-river

#include "expected.h"

#include <cstring>

int main(int argc, char** argv)
{
    const char* const situations[] = {"turn", "river", "turn-or-river"};
    int situation = -1;
    for (int i = 0; argc == 3 && i < 3; ++i)
        if (std::strcmp(argv[2], situations[i]) == 0)
            situation = i;
    if (situation < 0)
    {
        std::fprintf(stderr, "usage: expected_rows BET turn|river|turn-or-river\n");
        return 2;
    }
    for (const Row& row : ExpectedRows(FloatOf(argv[1]), situation))
        std::printf("%s\t%s\t%s\t%s\n", row[0].c_str(), row[1].c_str(), row[2].c_str(),
                    row[3].c_str());
    return 0;
}
