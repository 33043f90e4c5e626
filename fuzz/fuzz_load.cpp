// libFuzzer target: any bytes as a design file.

#include <cstddef>
#include <cstdint>

#include "fuzz/load_exercise.h"
#include "model/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Each load and save would otherwise hand itself to the large-stack
    // thread and wait for it; running the whole input there makes them
    // plain calls.
    RunOnLargeStack([&] { tav_fuzz::ExerciseLoad(data, size); });
    return 0;
}
