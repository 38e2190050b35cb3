#include "readers/ChartGrid.h"

#include "base/RunError.h"
#include "model/PatternModel.h"

namespace {

bool IsChartSide(Long cells) { return cells >= 1 && cells <= MostChartCells; }

}  // namespace

bool IsChartSize(Long width, Long height) { return IsChartSide(width) && IsChartSide(height); }

void CheckChartSize(Long width, Long height) {
    if (!IsChartSize(width, height)) RaiseError(ErrSubscript);
}

void CreateChartGrid(PatternModel& m) {
    CheckChartSize(m.PatternWidth, m.PatternHeight);
    m.Grid.Redim(m.PatternWidth, m.PatternHeight);
}
