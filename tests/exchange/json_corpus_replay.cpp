// Every text of the text fuzzer's corpus goes through what the fuzzer does
// with an input, so the sanitizer build checks the corpus on every run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/json_load_exercise.h"

TEST(JsonFuzzCorpus, EveryTextLoadsOrIsRefusedCleanly)
{
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TAV_JSON_CORPUS_DIR)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        tav_fuzz::ExerciseJsonLoad(bytes.data(), bytes.size());
        ++files;
    }
    EXPECT_GT(files, 0u);
}
