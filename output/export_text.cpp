#include "output/export_text.h"

#include <deque>

#include "model/codepage.h"

char32_t CodePointOfAnsi(unsigned char b) { return UnicodeOfAnsi(b); }

void NoteControlCharacter(CExportNotes& notes)
{
    notes.Once("control", "Control characters in record texts were left out.");
}

std::string Utf8Of(char32_t cp)
{
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

std::string TypeText(const CParameter& p) { return p.TypeText(); }

std::string AttributeTypeText(const CAttribute& a)
{
    std::string type = CollectionPrefix(a.GetCollection());
    if (a.IsBuiltin())
        type += BuiltinTypeName(a.GetBuiltinType());
    else if (a.GetClass())
        type += a.GetClass()->GetName();
    else
        type += BuiltinTypeName(0);
    return type;
}

std::vector<const CClass*> GraphClasses(const CHDiagram& g)
{
    std::vector<const CClass*> out;
    std::unordered_set<const CClass*> seen;
    if (!g.GetRootClass())
        return out;
    std::deque<const CClass*> queue{g.GetRootClass()};
    seen.insert(g.GetRootClass());
    while (!queue.empty()) {
        const CClass* c = queue.front();
        queue.pop_front();
        out.push_back(c);
        for (const CClass* sub : c->GetSubclasses())
            if (sub && seen.insert(sub).second)
                queue.push_back(sub);
    }
    return out;
}

bool CExportScope::Build(const CTavDoc& doc, const CExportOptions& options, std::string& error)
{
    m_doc = &doc;
    m_root = doc.GetTopLevel();
    if (!options.subsystem.empty() && !options.graph.empty()) {
        error = "give --subsystem or --graph, not both";
        return false;
    }
    if (!options.subsystem.empty()) {
        m_root = doc.FindSubsystem(options.subsystem);
        if (!m_root) {
            error = "the design has no subsystem named '" + options.subsystem + "'";
            return false;
        }
    }
    if (!options.graph.empty()) {
        for (const CHDiagram* g : doc.GetHierarchyGraphs())
            if (g && g->GetTitle() == options.graph) {
                m_graph = g;
                break;
            }
        if (!m_graph) {
            error = "the design has no hierarchy graph titled '" + options.graph + "'";
            return false;
        }
    }

    size_t n = 0;
    for (const CClass* c : doc.GetClasses())
        if (c)
            m_number.emplace(c, ++n);

    // Without recursion: designs nest subsystems thousands deep.
    std::unordered_set<const CSubsystem*> walked;
    if (m_root) {
        struct Frame {
            const CSubsystem* s;
            size_t next;
        };
        std::vector<Frame> stack{{m_root, 0}};
        walked.insert(m_root);
        m_subsystems.push_back({m_root, 0});
        while (!stack.empty()) {
            Frame& top = stack.back();
            const auto& children = top.s->GetSubsystems();
            if (top.next < children.GetCount()) {
                const CSubsystem* child = children.GetAt(top.next++);
                if (child && walked.insert(child).second) {
                    m_subsystems.push_back({child, stack.size()});
                    stack.push_back({child, 0});
                }
            } else {
                stack.pop_back();
            }
        }
    }

    if (m_graph) {
        for (const CClass* c : GraphClasses(*m_graph))
            m_selected.insert(c);
        m_graphs.push_back(m_graph);
    } else {
        for (const CClass* c : doc.GetClasses())
            if (c && (m_root == doc.GetTopLevel() || walked.count(c->GetSubsystem())))
                m_selected.insert(c);
        for (const CHDiagram* g : doc.GetHierarchyGraphs())
            if (g && (m_root == doc.GetTopLevel() || walked.count(g->GetSubsystem())))
                m_graphs.push_back(g);
    }
    for (const CClass* c : doc.GetClasses())
        if (c && m_selected.count(c))
            m_classes.push_back(c);

    // A subsystem holds a selected class when one lies in it or below: mark
    // each class's chain of parents up to the first already marked.
    for (const CClass* c : m_classes)
        for (const CSubsystem* s = c->GetSubsystem(); s && walked.count(s) && m_holding.insert(s).second;
             s = s == m_root ? nullptr : s->GetParent()) {
        }
    return true;
}
