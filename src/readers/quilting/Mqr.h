#pragma once
#include "base/Types.h"

// MQR quilting paths (".PUQ" at offset 4); True when the file was read.
Integer ReadMqrQuiltFile();
