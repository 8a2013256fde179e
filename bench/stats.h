// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// Median, min and max of repeated measurements.

#ifndef BRIMFOLD_BENCH_STATS_H
#define BRIMFOLD_BENCH_STATS_H

#include <algorithm>
#include <cstdio>
#include <vector>

inline void PrintStats(const char* what, std::vector<double> values, const char* unit)
{
    std::sort(values.begin(), values.end());
    double median = values.size() % 2 ? values[values.size() / 2]
                                      : (values[values.size() / 2 - 1] + values[values.size() / 2]) / 2;
    std::printf("  %-44s median %10.3f  min %10.3f  max %10.3f %s  (n=%zu)\n", what, median,
                values.front(), values.back(), unit, values.size());
}

#endif
