#pragma once
// The whole design as JSON, for diffs and inspection. Every record is an
// object with its fields; references are stable ids: "class:3" is entry 3
// of the document's class list, "collaboration:5.1" entry 1 of the
// collaborations of responsibility 5 (protocols and attributes alike).

#include <cstdint>

#include <nlohmann/json.hpp>

#include "model/document.h"

nlohmann::ordered_json DesignToJson(const CTavDoc& doc, int fileVersion);
nlohmann::ordered_json FontToJson(const CFontDesc& font);
