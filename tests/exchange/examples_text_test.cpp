// The example designs are kept in the text form beside their files, so a
// reader can see them in a diff and a teacher can edit them by hand: each
// text is the dump of its file, and loads back to the file's bytes.
//   Remake after changing an example: build/cli/tav dump docs/examples/X.tav docs/examples/X.json

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "exchange/design_text.h"
#include "model/document.h"

namespace {

std::string ReadAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(ExampleTexts, EachIsTheDumpOfItsDesignAndLoadsToItsBytes)
{
    const std::filesystem::path dir = std::filesystem::path(TAV_SOURCE_DIR) / "docs" / "examples";
    int examples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".tav")
            continue;
        ++examples;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = ReadAll(entry.path());
        CTavDoc file;
        ASSERT_FALSE(file.LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        std::filesystem::path textPath = entry.path();
        textPath.replace_extension(".json");
        const std::string text = ReadAll(textPath);
        ASSERT_FALSE(text.empty()) << "no text form beside the design";
        // Compared whole but not printed: a text form runs to thousands of lines.
        const std::string dump = tavx::DumpDesign(file);
        EXPECT_TRUE(dump == text) << "the text form is not the dump of the design";
        CTavDoc loaded;
        tavx::LoadDesign(text, loaded);
        const std::vector<uint8_t> saved = loaded.SaveToBytes();
        EXPECT_EQ(std::string(saved.begin(), saved.end()), bytes);
    }
    EXPECT_EQ(examples, 3);
}
