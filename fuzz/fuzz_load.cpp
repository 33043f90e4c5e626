// libFuzzer target: any bytes as a design file.

#include <cstddef>
#include <cstdint>

#include "fuzz/load_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tav_fuzz::ExerciseLoad(data, size);
    return 0;
}
