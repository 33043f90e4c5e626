/*
 * Keeps the tree structure of a flat list, in which a line's descendants are the lines after it
 * with a higher level, up to the first that has none. Bit k-1 of m_lastMask says that the line's
 * ancestor at level k, or the line itself at its own level, is the last child there. New lines
 * copy the parent's mask, the marking functions adjust it as lines come and go, and ConnectorRects
 * turns it into strokes.
 */
#include "views/browser/tree_lines.h"

// Returns a new line that the caller must take over, or null when the parent is already too deep.
// The mask is copied only now; flags the parent receives later do not reach this line by
// themselves.
TreeLineData* MakeTreeLine(CObject* record, TreeLineData* parent)
{
    if (parent && parent->m_level > kMaxParentLevel)
        return nullptr;
    auto* line = new TreeLineData;
    line->m_pRecord = record;
    line->m_pParentLine = parent;
    if (parent) {
        line->m_lastMask = parent->m_lastMask;
        line->m_level = static_cast<uint16_t>(parent->m_level + 1);
    }
    return line;
}

bool HasOwnFlag(const TreeLineData& line)
{
    return line.m_level > 0 && (line.m_lastMask & (1u << (line.m_level - 1))) != 0;
}

void SetOwnFlag(TreeLineData& line, bool on)
{
    // Outermost lines have no bit, and the shift below would be negative for them. A line at level
    // 3 uses bit 2, value 4.
    if (line.m_level == 0)
        return;
    const uint16_t bit = static_cast<uint16_t>(1u << (line.m_level - 1));
    line.m_lastMask = static_cast<uint16_t>(on ? (line.m_lastMask | bit) : (line.m_lastMask & ~bit));
}

std::vector<CConnectorRect> ConnectorRects(const TreeLineData& line, int indent, int imageHeight, int top, int bottom)
{
    std::vector<CConnectorRect> rects;
    const int h = imageHeight / 2;
    const int arm = indent / 2;
    // With indent 16, image height 16, top 0 and bottom 16, a last child at level 2 whose parent
    // is not last has mask 2. Level 1 gives a full stroke at x 8; level 2 gives a stroke at x 24
    // from 0 to 8 and an arm from 24 to 32.
    for (int k = 1; k <= line.m_level && k <= kMaxTreeLevels; ++k) {
        const int x = (k - 1) * indent + indent / 2;
        const bool last = (line.m_lastMask & (1u << (k - 1))) != 0;
        if (k < line.m_level) {
            if (!last)
                rects.push_back({x, top, x + 1, bottom});
        } else {
            rects.push_back({x, top, x + 1, last ? top + h : bottom});
            rects.push_back({x, top + h, x + arm, top + h + 1});
        }
    }
    return rects;
}

int LastChild(const CTreeLines& lines, int index)
{
    const TreeLineData* self = lines.LineAt(index);
    if (!self)
        return -1;
    // Zero can mean "no child" because a child always stands below its parent, at index 1 or
    // later.
    int found = 0;
    for (int i = index + 1; i < lines.LineCount(); ++i) {
        const TreeLineData* line = lines.LineAt(i);
        if (!line)
            return -1;
        if (line->m_level <= self->m_level)
            break;
        if (line->m_level == self->m_level + 1)
            found = i;
    }
    return found;
}

int LastDescendant(const CTreeLines& lines, int index)
{
    const TreeLineData* self = lines.LineAt(index);
    if (!self)
        return -1;
    const int count = lines.LineCount();
    for (int i = index + 1; i < count; ++i) {
        const TreeLineData* line = lines.LineAt(i);
        if (!line)
            return -1;
        // Without descendants this returns index itself.
        if (line->m_level <= self->m_level)
            return i - 1;
    }
    return count - 1;
}

void MarkLastChild(const CTreeLines& lines, int index, int lastInserted)
{
    const int child = LastChild(lines, index);
    if (child <= 0)
        return;
    TreeLineData* last = lines.LineAt(child);
    SetOwnFlag(*last, true);
    const uint16_t bit = static_cast<uint16_t>(1u << (last->m_level - 1));
    // The child's descendants copied its mask before it was marked, so they get the bit here.
    // lastInserted must not reach beyond that child's subtree.
    for (int i = child + 1; i <= lastInserted && i < lines.LineCount(); ++i)
        if (TreeLineData* line = lines.LineAt(i))
            line->m_lastMask = static_cast<uint16_t>(line->m_lastMask | bit);
}

void MoveOwnFlagOnAppend(const CTreeLines& lines, int index)
{
    if (index <= 0 || index >= lines.LineCount())
        return;
    TreeLineData* line = lines.LineAt(index);
    TreeLineData* before = lines.LineAt(index - 1);
    if (!line || !before)
        return;
    if (line->m_level == before->m_level) {
        // A new sibling directly below takes over the flag: at level 2, the mask bit 2 moves from
        // the upper line to the new one.
        const bool beforeWasLast = HasOwnFlag(*before);
        SetOwnFlag(*before, false);
        SetOwnFlag(*line, beforeWasLast);
    } else {
        SetOwnFlag(*line, true);
    }
}

void FixUpBeforeDelete(const CTreeLines& lines, int index)
{
    if (index <= 0 || index >= lines.LineCount())
        return;
    const TreeLineData* line = lines.LineAt(index);
    TreeLineData* before = lines.LineAt(index - 1);
    // Must run while the line is still in the list. The flag passes up only to a sibling directly
    // above.
    if (line && before && HasOwnFlag(*line) && before->m_level == line->m_level)
        SetOwnFlag(*before, true);
}
