// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// Runs the model tests in the locale the environment names, really
// switched on, so a comma locale is proven not to reach the texts.

#include "locale_switch.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!SwitchToCommaLocale())
        return 1;
    return RUN_ALL_TESTS();
}
