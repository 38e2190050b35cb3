#pragma once
#include <string>
#include "base/Types.h"

struct PatternModel;

// MQR quilting paths (".PUQ" at offset 4); True when the file was read.
Integer ReadMqrQuiltFile(PatternModel& m, const std::string& path);
