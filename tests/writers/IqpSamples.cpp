// IQP samples: a small path in each form, one with a machine command in it.
#include <vector>

#include "FormatSamples.h"
#include "IqpWriter.h"

KQV_FORMAT_SAMPLES("IQP", [] {
    using namespace quiltwriter;
    const std::vector<IqpPoint> points = {{0, 0}, {1, 0}, {11000, 0}, {1, 1}, {2, 0.5f}, {2.5f, 1.25f}};
    return std::vector<FormatSample>{
        WholeSample("form1.iqp", IqpForm1(points)),
        WholeSample("form2.iqp", IqpForm2(points, "Sample\nwith notes", IqpBlock(3, "abcd") + IqpBlock(5, ""))),
    };
});
