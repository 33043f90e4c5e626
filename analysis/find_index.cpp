/*
 * Keeps a searchable copy of a design's texts and answers queries from it. Build walks the
 * document and calls Add for each record, which appends the folded text and description to one
 * long string and notes their positions in an entry. Search then scans the entries in order
 * without touching the document, and IndexOf leads from a record back to its entry. The index does
 * not follow later changes, so it must be built again after one.
 */
#include "analysis/find_index.h"

#include "model/document.h"

namespace analysis {

void CFindIndex::Add(const CRecordRef& ref, std::string_view text, std::string_view description)
{
    // Positions are taken before the text is appended. Folding replaces byte for byte, so the
    // original length fits the folded text: 'Stack' with description 'Holds' in an empty index
    // gives text 0, length 5 and description 5, length 5.
    Entry e{ref, uint32_t(m_folded.size()), uint32_t(text.size()), 0, 0};
    AppendFolded(text, m_folded);
    e.description = uint32_t(m_folded.size());
    e.descriptionLength = uint32_t(description.size());
    AppendFolded(description, m_folded);
    // The current size is the index the entry gets below, so this must precede the push.
    m_byRecord.emplace(ref.record, uint32_t(m_entries.size()));
    m_entries.push_back(e);
}

void CFindIndex::Build(const CTavDoc& doc)
{
    m_entries.clear();
    m_folded.clear();
    m_byRecord.clear();
    // Only an estimate to save reallocations; the vector grows if there are more records.
    m_entries.reserve(doc.GetClasses().GetCount() + doc.GetResponsibilities().GetCount() * 2);
    m_byRecord.reserve(m_entries.capacity());

    for (CClass* c : doc.GetClasses())
        Add(RefOf(*c), c->GetName(), c->GetDescription());
    for (CSubsystem* s : doc.GetSubsystems())
        if (!s->IsTopLevel())
            Add(RefOf(*s), s->GetName(), s->GetDescription());
    for (CHDiagram* g : doc.GetHierarchyGraphs())
        Add(RefOf(*g), g->GetTitle(), {});
    for (CContract* k : doc.GetContracts())
        Add(RefOf(*k), k->GetName(), k->GetDescription());
    // The responsibilities are walked once per kind of record they hold, so that entries of one
    // kind stay together in the index and in the results.
    const auto& responsibilities = doc.GetResponsibilities();
    for (CResponsibility* r : responsibilities)
        Add(RefOf(*r), r->GetName(), r->GetDescription());
    for (CResponsibility* r : responsibilities)
        for (CCollaboration* c : r->GetCollaborations())
            Add(RefOf(*c), c->QualifiedText(), {});
    for (CResponsibility* r : responsibilities)
        for (CProtocol* p : r->GetProtocols())
            Add(RefOf(*p), p->GetName(), p->GetDescription());
    for (CResponsibility* r : responsibilities)
        for (CProtocol* p : r->GetProtocols()) {
            for (CParameter* t : p->GetParameters())
                Add(RefOfParameter(*t, *p), t->TypeText(), {});
            // A return type is optional and follows the parameters of its protocol.
            if (CParameter* t = p->GetReturnType())
                Add(RefOfParameter(*t, *p), t->TypeText(), {});
        }
    for (CResponsibility* r : responsibilities)
        for (CAttribute* a : r->GetAttributes())
            Add(RefOf(*a), a->GetName(), a->GetDescription());
}

// Uses the pointer only as a key and never dereferences it, so a reference to a deleted record may
// be asked for. The serial tells a new record at the same address from the old one.
std::ptrdiff_t CFindIndex::IndexOf(const CRecordRef& ref) const
{
    auto it = m_byRecord.find(ref.record);
    if (it == m_byRecord.end() || m_entries[it->second].ref.serial != ref.serial)
        return -1;
    return it->second;
}

std::vector<std::string> CFindIndex::Words(std::string_view query)
{
    std::vector<std::string> words;
    size_t i = 0;
    auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; };
    while (i < query.size()) {
        while (i < query.size() && blank(query[i]))
            ++i;
        const size_t start = i;
        while (i < query.size() && !blank(query[i]))
            ++i;
        // Blanks at the end of the query leave an empty span, which is no word: ' Open  File '
        // gives 'open' and 'file'.
        if (i > start)
            words.push_back(Folded(query.substr(start, i - start)));
    }
    return words;
}

std::vector<uint32_t> CFindIndex::Search(std::string_view query, bool descriptions) const
{
    const std::vector<std::string> words = Words(query);
    std::vector<uint32_t> leading, rest;
    // Without this return an empty query would match every entry, and front() below would be
    // called on an empty vector.
    if (words.empty())
        return leading;
    const std::string_view all(m_folded);
    for (uint32_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        const std::string_view text = all.substr(e.text, e.textLength);
        const std::string_view description = all.substr(e.description, e.descriptionLength);
        bool match = true;
        // A word may occur anywhere inside the text, so 'op' finds 'Stop'. With descriptions on,
        // one word may match in the text and another in the description.
        for (const std::string& w : words)
            if (text.find(w) == std::string_view::npos &&
                !(descriptions && description.find(w) != std::string_view::npos)) {
                match = false;
                break;
            }
        // Only the text decides the group; an entry whose description starts with the first word
        // still goes to the rest.
        if (match)
            (text.starts_with(words.front()) ? leading : rest).push_back(i);
    }
    leading.insert(leading.end(), rest.begin(), rest.end());
    return leading;
}

}  // namespace analysis
