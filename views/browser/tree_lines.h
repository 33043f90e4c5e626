#pragma once
// The plain logic of a tree shown as an indented list: what each line
// knows about its place, the last-sibling flags that decide its connector
// lines, and the queries and fix-ups over the sequence of lines. No
// widget here, so every rule can be tested on a handful of lines.

#include <cstddef>
#include <cstdint>
#include <vector>

class CObject;

// One line of a tree list. Bit k-1 of m_lastMask (k = 1..16) is set when
// the line's ancestor-or-self at depth k is the last child of its parent;
// a line's own flag is bit (m_level - 1). Top lines (level 0) have none.
struct TreeLineData {
    uint16_t m_lastMask = 0;
    CObject* m_pRecord = nullptr;
    uint16_t m_level = 0;
    bool m_expanded = false;
    TreeLineData* m_pParentLine = nullptr;
};

enum : int {
    kMaxTreeLevels = 16,        // levels of indentation a line may have
    kMaxParentLevel = 15,       // a parent deeper than this has no room for children
};

// A new line below `parent` (none: a top line): mask from the parent,
// depth one more. Answers null when the depth limit refuses it.
TreeLineData* MakeTreeLine(CObject* record, TreeLineData* parent);

bool HasOwnFlag(const TreeLineData& line);
void SetOwnFlag(TreeLineData& line, bool on);

// A pixel rectangle filled with the window text colour; one pixel wide or high.
struct CConnectorRect {
    int left, top, right, bottom;
    bool operator==(const CConnectorRect&) const = default;
};

// The connector lines of one line whose rectangle spans top..bottom, with
// x measured from the list's left edge. h is imageHeight / 2.
//   columns k < level: a full-height vertical unless bit k-1 is set;
//   column k = level:  full height (a later sibling follows) or top..top+h
//                      (last child), plus the arm from x to x + indent/2.
std::vector<CConnectorRect> ConnectorRects(const TreeLineData& line, int indent, int imageHeight, int top,
                                           int bottom);

// Read access to the lines of a tree list in display order. LineAt answers
// null for a line that carries no data.
class CTreeLines {
public:
    virtual ~CTreeLines() = default;
    virtual int LineCount() const = 0;
    virtual TreeLineData* LineAt(int index) const = 0;
};

// The last line exactly one level deeper among the lines after `index` up
// to the first that is not deeper; 0 when there is none; -1 when a line
// met has no data.
int LastChild(const CTreeLines& lines, int index);
// The last line before the first following line that is not deeper; the
// last line of the list when none follows; -1 when a line met has no data.
int LastDescendant(const CTreeLines& lines, int index);

// After children were inserted below the line at `index` (expanded, its
// descendants up to `lastInserted`): the last direct child gets its own
// flag and every line after it up to `lastInserted` gets that same bit.
void MarkLastChild(const CTreeLines& lines, int index, int lastInserted);

// A line appended at `index` (> 0) takes over its predecessor's own flag
// when both have the same depth, and gets its own flag when the depth differs.
void MoveOwnFlagOnAppend(const CTreeLines& lines, int index);

// Before the line at `index` is deleted singly: when it carries its own flag
// and the line just before has the same depth, that line becomes the last.
void FixUpBeforeDelete(const CTreeLines& lines, int index);

// Lines held in a plain vector (tests and benchmarks).
class CTreeLineVector : public CTreeLines {
public:
    int LineCount() const override { return static_cast<int>(m_lines.size()); }
    TreeLineData* LineAt(int index) const override { return m_lines[static_cast<size_t>(index)]; }
    std::vector<TreeLineData*> m_lines;
};
