// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The environment's comma locale, really switched on, as any library in
// the process could switch it: the texts must not follow it.

#ifndef BRIMFOLD_LOCALE_SWITCH_H
#define BRIMFOLD_LOCALE_SWITCH_H

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Switches to the locale LC_ALL names when it is a German one; false, and
// says so, when that locale is not installed.
inline bool SwitchToCommaLocale()
{
    const char* wanted = std::getenv("LC_ALL");
    if (!wanted || std::strncmp(wanted, "de_DE", 5) != 0)
        return true;
    if (!std::setlocale(LC_ALL, "") || std::strcmp(std::localeconv()->decimal_point, ",") != 0)
    {
        std::fprintf(stderr, "locale %s is not installed\n", wanted);
        return false;
    }
    std::printf("running with LC_NUMERIC %s\n", std::setlocale(LC_NUMERIC, nullptr));
    return true;
}

#endif
