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

// The chart loaded last, entries 0 to 255.
extern FixedArray<ThreadChartEntry, 0, 255> ThreadChart;

// The last entry of the Brother chart.
constexpr Integer BrotherChartLast = 64;

void LoadPecThreadChart();  // Brother, entries 1 to 64
void LoadJefThreadChart();  // Janome, entries 1 to 78
void LoadShvThreadChart();  // Husqvarna, 29 entries and two copies
