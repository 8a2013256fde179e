// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// Runs the model tests in the locale the environment names, really
// switched on, so a comma locale is proven not to reach the texts.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const char* wanted = std::getenv("LC_ALL");
    if (wanted && std::strncmp(wanted, "de_DE", 5) == 0)
    {
        if (!std::setlocale(LC_ALL, "") || std::strcmp(std::localeconv()->decimal_point, ",") != 0)
        {
            std::fprintf(stderr, "locale %s is not installed\n", wanted);
            return 1;
        }
        std::printf("running with LC_NUMERIC %s\n", std::setlocale(LC_NUMERIC, nullptr));
    }
    return RUN_ALL_TESTS();
}
