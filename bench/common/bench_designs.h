#pragma once
// The designs the benchmarks measure on, made through the records' own
// operations.

#include <string>
#include <vector>

class CTavDoc;
class CClass;

// prefix followed by i in five digits: "Class00042".
std::string NumberedName(const char* prefix, int i);

// The browser's design: 110 subsystems (ten top ones with ten children
// each), every other one expanded; 2,200 classes spread over them, the
// first 100 at the top level; 13 responsibilities a class; about 31,000
// records. Answers the classes in the order they were made.
std::vector<CClass*> BuildBrowserDesign(CTavDoc& doc);

// A design of every record kind: `subsystems` subsystems, `classes` classes
// each with a contract and two responsibilities (one with a collaboration
// and a protocol, one with a collaboration and an attribute), a superclass
// for all but the first, and `graphs` graphs. With the defaults it holds
// about 32,100 records, close to the 32,765 indexes a file can hold.
void BuildLargeDesign(CTavDoc& doc, int subsystems = 100, int classes = 2900, int graphs = 100);
