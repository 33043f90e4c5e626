#pragma once
// The text form's JSON value, for code of this library that works on the
// records as JSON (the merge).

#include <nlohmann/json.hpp>

#include "exchange/design_text.h"

namespace tavx {

nlohmann::ordered_json DesignToJson(const TDesign& design);
// The reading half of DesignFromText, on a parsed value.
TDesign DesignFromJson(const nlohmann::ordered_json& j);
// Windows-1252 bytes of a UTF-8 text; throws CTextError for a character
// the code page has not.
std::string TextFromUtf8(const std::string& utf8);

}  // namespace tavx
