// libFuzzer target: any bytes as a design text (tav load).

#include <cstddef>
#include <cstdint>

#include "fuzz/json_load_exercise.h"
#include "model/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // As in fuzz_load: the loads and saves then run as plain calls.
    RunOnLargeStack([&] { tav_fuzz::ExerciseJsonLoad(data, size); });
    return 0;
}
