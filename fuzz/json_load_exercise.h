#pragma once
// What the text fuzzer does with one input, shared with the test that
// replays its corpus: load it as a design text into a document holding a
// design. A refused text leaves that design byte for byte as it was, with a
// message; an accepted one keeps every invariant of the model, dumps to a
// text that loads to the same bytes, and survives the editors' operations.

#include <string>
#include <string_view>

#include "exchange/design_text.h"
#include "fuzz/load_exercise.h"

namespace tav_fuzz {

inline void ExerciseJsonLoad(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t>& before = SmallDesignBytes();
    CTavDoc doc;
    BuildSmallDesign(doc);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        tavx::LoadDesign(text, doc);
    } catch (const tavx::CTextError& e) {
        if (std::string_view(e.what()).empty())
            Abort("a refusal without a message");
        if (doc.SaveToBytes() != before)
            Abort("a refused text changed the open design", e.what());
        return;
    }
    if (std::string broken = FirstBrokenInvariant(doc); !broken.empty())
        Abort("loaded design breaks", broken);
    const std::vector<uint8_t> saved = doc.SaveToBytes();
    const std::string dumped = tavx::DumpDesign(doc);
    CTavDoc again;
    try {
        tavx::LoadDesign(dumped, again);
    } catch (const tavx::CTextError& e) {
        Abort("the dump of a loaded text does not load", e.what());
    }
    if (again.SaveToBytes() != saved)
        Abort("the dump of a loaded text loads to other bytes");
    if (tavx::DumpDesign(again) != dumped)
        Abort("the dump of a loaded text dumps to another text");
    Edit(doc);
    if (std::string broken = FirstBrokenInvariant(doc); !broken.empty())
        Abort("edited design breaks", broken);
}

}  // namespace tav_fuzz
