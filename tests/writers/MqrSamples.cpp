// MQR sample: a small path with extra header bytes and one jump.
#include <vector>

#include "FormatSamples.h"
#include "MqrWriter.h"

KQV_FORMAT_SAMPLES("MQR", [] {
    using namespace quiltwriter;
    const std::vector<MqrPoint> points = {
        {MqrWord(0), MqrWord(0)},          {MqrWord(4096), MqrWord(0)},  {MqrWord(4096), MqrWord(2048)},
        {MqrWord(2048, 1), MqrWord(2048)}, {MqrWord(0), MqrWord(-2048)}, {MqrWord(8192), MqrWord(-2048)},
    };
    return std::vector<FormatSample>{WholeSample("sample.mqr", MqrFile(points, 16))};
});
