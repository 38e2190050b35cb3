/*
 * Gives a chart its grid, checking the size before Redim, so a refused size leaves m.Grid
 * untouched.
 */
#include "readers/ChartGrid.h"

#include "base/RunError.h"
#include "model/PatternModel.h"

void CheckChartSize(Long width, Long height) {
    if (!IsChartSize(width, height)) RaiseError(ErrSubscript);
}

void CreateChartGrid(PatternModel& m) {
    CheckChartSize(m.PatternWidth, m.PatternHeight);
    m.Grid.Redim(m.PatternWidth, m.PatternHeight);
}
