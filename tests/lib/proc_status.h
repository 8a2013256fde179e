// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// A field of /proc/<pid>/status, such as "VmRSS:" or "VmHWM:", in KiB.

#ifndef BRIMFOLD_PROC_STATUS_H
#define BRIMFOLD_PROC_STATUS_H

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

inline double StatusKiB(const char* field, const std::string& pid = "self")
{
    std::ifstream status("/proc/" + pid + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atof(line.c_str() + std::strlen(field));
    return 0;
}

#endif
