#pragma once
// The thread charts of the machine makers, built in: a design names a thread by
// its index in the chart of its machine.
#include <string>

#include "model/PatternModel.h"

struct ThreadChartEntry {
    Integer Number = 0;
    std::string Name;
    Long Rgb = 0;  // red in the low byte
};

// A maker's chart, entries 0 to 255; an entry the maker does not list is number 0,
// "Not Defined", light grey.
using ThreadChart = FixedArray<ThreadChartEntry, 0, 255>;

// The last entry of the Brother chart.
constexpr Integer BrotherChartLast = 64;

ThreadChart LoadPecThreadChart();  // Brother, entries 1 to 64
ThreadChart LoadJefThreadChart();  // Janome, entries 1 to 78
ThreadChart LoadShvThreadChart();  // Husqvarna, 29 entries and two copies
