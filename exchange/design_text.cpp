/*
 * Converts a design between three forms: the document's linked records, a TDesign of plain records
 * that refer to each other by key, and JSON text. On the way out, DesignFromDocument copies the
 * records under provisional number keys, AssignIds swaps these for ids made from names, and
 * DesignToJson and DesignToText write the result. On the way in, DesignFromText parses under
 * CDuplicateKeyCheck and DesignFromJson reads each object through a CObj, with a CPlace saying
 * where a bad value sits. Strings are Windows-1252 in a TDesign and UTF-8 in JSON, so every text
 * crosses U or Cp1252. A problem met while reading is thrown as a CTextError, and no partly read
 * design is returned.
 */
#include "exchange/design_text.h"
#include "exchange/design_text_json.h"
#include "exchange/key_renames.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "model/codepage.h"

namespace tavx {

using nlohmann::ordered_json;

// ------------------------------------------------------------------ dump

namespace {

// Numbers records of the global lists so the dump can name them before the
// ids are made from their names.
template <class T>
std::unordered_map<const T*, size_t> Positions(const CRecordList<T>& list)
{
    // The addresses of the records are the keys, so the map holds good just as long as the
    // document's lists are left unchanged. Numbers start at 0 and follow list order.
    std::unordered_map<const T*, size_t> m;
    m.reserve(list.GetCount());
    size_t i = 0;
    for (const T* p : list)
        m.emplace(p, i++);
    return m;
}

// Record 3 becomes "#3". Such a key lives from DesignFromDocument until AssignIds renames it, and
// it has to be unique just within its own kind of record, since each kind is renamed through its
// own map.
std::string Provisional(size_t i) { return "#" + std::to_string(i); }

// Shared by return types, parameters and attributes, which offer the same four getters. Without a
// class, cls stays empty; builtinType is copied even for a class type, so the value survives a
// round trip through the text.
TType TypeOf(bool builtin, const CClass* c, int32_t builtinType, int32_t collection)
{
    TType t;
    t.builtin = builtin;
    if (c)
        t.cls = c->GetName();
    t.builtinType = builtinType;
    t.collection = collection;
    return t;
}

// Turns a list of linked records into the keys that stand for them, in the list's order. The order
// is part of the design and duplicates are kept, so nothing here sorts or filters.
template <class T, class F>
std::vector<Key> Keys(const CRecordList<T>& list, F key)
{
    std::vector<Key> v;
    v.reserve(list.GetCount());
    for (const T* p : list)
        v.push_back(key(p));
    return v;
}

}  // namespace

// Every link between records is replaced by a key: classes and subsystems by their names, the
// other records by provisional numbers. The lists are walked in document order, which later
// decides which of two equal names gets the plain id.
TDesign DesignFromDocument(const CTavDoc& doc)
{
    TDesign d;
    TSettings& s = d.settings;
    s.cardFont = doc.GetCardFont();
    s.cardFontSize = doc.GetCardFontSize();
    s.graphFont = doc.GetGraphFont();
    s.graphFontSize = doc.GetGraphFontSize();
    s.cardSize = doc.GetCardSize();
    s.printOrder = doc.GetPrintOrder();
    s.printSides = doc.GetPrintSides();
    s.lineHeight = doc.GetLineHeight();
    s.dottedLines = doc.GetDottedLines();
    s.dividerPosition = doc.GetDividerPosition();
    s.printAttributes = doc.GetPrintAttributes();
    s.spareTexts = doc.GetSpareTexts();

    // The three maps must be complete before any record is copied, because records refer forward:
    // a subsystem names its graphs and a class its contracts long before those lists are reached
    // below.
    const auto resp = Positions(doc.GetResponsibilities());
    const auto contract = Positions(doc.GetContracts());
    const auto graph = Positions(doc.GetHierarchyGraphs());
    auto name = [](const auto* p) { return p->GetName(); };
    // The lookup uses at(), so a link to a responsibility that is not in the document's global
    // list throws std::out_of_range instead of producing a key that leads nowhere. The contract
    // and graph keys work the same way.
    auto respKey = [&](const CResponsibility* r) { return Provisional(resp.at(r)); };
    auto contractKey = [&](const CContract* k) { return Provisional(contract.at(k)); };
    auto graphKey = [&](const CHDiagram* g) { return Provisional(graph.at(g)); };
    // A collaboration is named by its responsibility's number and its place there.
    std::unordered_map<const CCollaboration*, Key> collabKey;

    // Collaborations have no global list, so they are numbered under their owner: the first one of
    // responsibility 3 is "#3.0". This pass runs ahead of the copying because protocols and
    // contracts look the keys up with at().
    for (const CResponsibility* r : doc.GetResponsibilities()) {
        size_t i = 0;
        for (const CCollaboration* c : r->GetCollaborations())
            collabKey.emplace(c, respKey(r) + "." + std::to_string(i++));
    }

    for (const CSubsystem* x : doc.GetSubsystems()) {
        TSubsystem t;
        t.name = x->GetName();
        t.description = x->GetDescription();
        // A subsystem without a parent leaves the optional key empty, which the text shows as
        // null.
        if (x->GetParent())
            t.parent = x->GetParent()->GetName();
        t.expanded = x->IsExpanded();
        t.subsystems = Keys(x->GetSubsystems(), name);
        t.classes = Keys(x->GetClasses(), name);
        t.graphs = Keys(x->GetHierarchyGraphs(), graphKey);
        d.subsystems.push_back(std::move(t));
    }
    d.classes.reserve(doc.GetClasses().GetCount());
    for (const CClass* x : doc.GetClasses()) {
        TClass t;
        t.name = x->GetName();
        t.description = x->GetDescription();
        t.abstract = x->IsAbstract();
        // A class's subsystem is a plain key and not an optional one, so a class outside any
        // subsystem gets the empty string here, where a subsystem without a parent gets null.
        t.subsystem = x->GetSubsystem() ? x->GetSubsystem()->GetName() : std::string();
        t.superclasses = Keys(x->GetSuperclasses(), name);
        t.subclasses = Keys(x->GetSubclasses(), name);
        t.responsibilities = Keys(x->GetResponsibilities(), respKey);
        t.contracts = Keys(x->GetContracts(), contractKey);
        d.classes.push_back(std::move(t));
    }
    d.responsibilities.reserve(doc.GetResponsibilities().GetCount());
    for (const CResponsibility* r : doc.GetResponsibilities()) {
        TResponsibility t;
        t.id = respKey(r);
        t.name = r->GetName();
        t.description = r->GetDescription();
        if (r->GetClass())
            t.cls = r->GetClass()->GetName();
        if (r->GetContract())
            t.contract = contractKey(r->GetContract());
        for (const CCollaboration* c : r->GetCollaborations()) {
            TCollaboration tc;
            tc.id = collabKey.at(c);
            // The server is dereferenced without a test, so a collaboration must have one by the
            // time it is dumped. The contract is optional and is tested first.
            tc.server = c->GetServer()->GetName();
            if (c->GetContract())
                tc.contract = contractKey(c->GetContract());
            t.collaborations.push_back(std::move(tc));
        }
        for (const CProtocol* p : r->GetProtocols()) {
            TProtocol tp;
            tp.name = p->GetName();
            tp.description = p->GetDescription();
            // A protocol without a return type keeps an empty optional, which is a different thing
            // from a return type whose fields are zero.
            if (const CParameter* rt = p->GetReturnType())
                tp.returnType = TypeOf(rt->IsBuiltin(), rt->GetClass(), rt->GetBuiltinType(), rt->GetCollection());
            for (const CParameter* q : p->GetParameters())
                tp.parameters.push_back(TypeOf(q->IsBuiltin(), q->GetClass(), q->GetBuiltinType(), q->GetCollection()));
            for (const CCollaboration* c : p->GetCollaborations())
                tp.collaborations.push_back(collabKey.at(c));
            t.protocols.push_back(std::move(tp));
        }
        for (const CAttribute* a : r->GetAttributes()) {
            TAttribute ta;
            ta.name = a->GetName();
            ta.description = a->GetDescription();
            ta.type = TypeOf(a->IsBuiltin(), a->GetClass(), a->GetBuiltinType(), a->GetCollection());
            t.attributes.push_back(std::move(ta));
        }
        d.responsibilities.push_back(std::move(t));
    }
    for (const CContract* k : doc.GetContracts()) {
        TContract t;
        t.id = contractKey(k);
        t.name = k->GetName();
        t.description = k->GetDescription();
        t.cls = k->GetClass()->GetName();
        t.responsibilities = Keys(k->GetResponsibilities(), respKey);
        // A contract's clients are collaborations of other records' lists, so their keys come from
        // the map filled at the start and not from a position in this list.
        t.clients = Keys(k->GetClients(), [&](const CCollaboration* c) { return collabKey.at(c); });
        d.contracts.push_back(std::move(t));
    }
    for (const CHDiagram* g : doc.GetHierarchyGraphs()) {
        TGraph t;
        t.id = graphKey(g);
        t.title = g->GetTitle();
        t.root = g->GetRootClass()->GetName();
        t.subsystem = g->GetSubsystem()->GetName();
        d.graphs.push_back(std::move(t));
    }
    // This has to come last: it renames the records and the references to them together, so every
    // list that holds a provisional key must be filled by now. A reference added after it would
    // still read "#3".
    AssignIds(d);
    return d;
}

// ------------------------------------------------------------------- ids

namespace {

// Gives each key once: a second record of the same name gets " ~2", a
// third " ~3", in the order of the list, so a record added at the end or
// removed anywhere leaves the others' ids alone unless they share its name.
class CUniqueIds {
public:
    // The doubled count is just a reservation to avoid rehashing; taking more keys than that works
    // too.
    explicit CUniqueIds(size_t n) { m_used.reserve(n * 2); }
    Key Take(const std::string& base)
    {
        // Made keys are entered in the same set as plain ones, so a name that already looks
        // numbered cannot collide. Taking "A", "A ~2", "A" gives "A", "A ~2", "A ~3", since the
        // third finds " ~2" in use; taking "A", "A", "A ~2" gives "A", "A ~2", "A ~2 ~2".
        if (m_used.insert(base).second)
            return base;
        for (unsigned n = 2;; ++n) {
            Key k = base + " ~" + std::to_string(n);
            if (m_used.insert(k).second)
                return k;
        }
    }

private:
    std::unordered_set<Key> m_used;
};

}  // namespace

// Gives contracts, responsibilities, collaborations and graphs their lasting ids and carries the
// change into every list that refers to them. Old ids must be unique within their kind, as the
// maps go from old id to new. The order of the blocks matters: a collaboration's id is built from
// the new ids of its responsibility and its contract, so those two kinds come first.
void AssignIds(TDesign& d)
{
    Renames contracts, resps, collabs, graphs;
    {
        CUniqueIds ids(d.contracts.size());
        for (TContract& k : d.contracts) {
            // The class name keeps contracts of the same name in different classes apart:
            // "Account/Access" and "Customer/Access" both stay plain, and a suffix is needed just
            // for two of one name in one class.
            Key id = ids.Take(k.cls + "/" + k.name);
            // The pair is stored before the record's id is overwritten and before the new id is
            // moved away; in another order the map would hold an already changed or emptied
            // string.
            contracts.emplace(k.id, id);
            k.id = std::move(id);
        }
    }
    {
        CUniqueIds ids(d.responsibilities.size());
        for (TResponsibility& r : d.responsibilities) {
            // A responsibility that belongs to no class gets an id that starts with the slash,
            // such as "/Know balance", so it cannot be confused with one of a named class.
            Key id = ids.Take((r.cls ? *r.cls : std::string()) + "/" + r.name);
            resps.emplace(r.id, id);
            r.id = std::move(id);
        }
    }
    {
        CUniqueIds ids(d.responsibilities.size());
        for (TResponsibility& r : d.responsibilities) {
            // The contract references are renamed before the id is put together, otherwise a
            // provisional number, which shifts whenever a record is inserted, would end up in a
            // lasting id.
            Rename(r.contract, contracts);
            for (TCollaboration& c : r.collaborations) {
                Rename(c.contract, contracts);
                // The target is the contract's id when there is one and the server's name
                // otherwise. For example "Teller/Pay out -> Account/Access" uses a contract of
                // Account, while "Teller/Pay out -> Account" names the class alone.
                Key id = ids.Take(r.id + " -> " + (c.contract ? *c.contract : c.server));
                collabs.emplace(c.id, id);
                c.id = std::move(id);
            }
        }
        // A second pass, so that the map of collaborations is complete before any protocol's
        // references are looked up in it.
        for (TResponsibility& r : d.responsibilities)
            for (TProtocol& p : r.protocols)
                Rename(p.collaborations, collabs);
    }
    {
        CUniqueIds ids(d.graphs.size());
        for (TGraph& g : d.graphs) {
            // A graph is known by its title alone, without its subsystem, so two graphs of one
            // title are told apart by their order in the list.
            Key id = ids.Take(g.title);
            graphs.emplace(g.id, id);
            g.id = std::move(id);
        }
    }
    // Superclasses, subclasses and subsystems need no renaming, because those references are names
    // from the start.
    for (TClass& c : d.classes) {
        Rename(c.responsibilities, resps);
        Rename(c.contracts, contracts);
    }
    for (TContract& k : d.contracts) {
        Rename(k.responsibilities, resps);
        Rename(k.clients, collabs);
    }
    for (TSubsystem& s : d.subsystems)
        Rename(s.graphs, graphs);
}

// ------------------------------------------------------------------ JSON

namespace {

// Strings must pass through here on their way into JSON: the dump checks for valid UTF-8, and a
// raw Windows-1252 byte such as 0xE9 would make it throw.
std::string U(const std::string& cp1252) { return Cp1252ToUtf8(cp1252); }

// A text with line breaks is an array of its lines, so that a changed line
// is one changed line of a diff. The design's line break is CR LF; a lone
// CR or LF stays inside its line as an escape.
ordered_json LongText(const std::string& s)
{
    // A text without CR LF stays a plain string, so an array written here has at least two lines.
    // "a" CR LF "b" becomes ["a", "b"], and "a" CR LF becomes ["a", ""], whose empty last line
    // brings the final break back when the lines are joined on reading.
    if (s.find("\r\n") == std::string::npos)
        return U(s);
    ordered_json a = ordered_json::array();
    size_t from = 0;
    for (;;) {
        size_t at = s.find("\r\n", from);
        // The rest after the last break is pushed even when it is empty; the loop ends here and
        // nowhere else. Moving on by 2 skips both CR and LF.
        if (at == std::string::npos) {
            a.push_back(U(s.substr(from)));
            return a;
        }
        a.push_back(U(s.substr(from, at - from)));
        from = at + 2;
    }
}

// An absent reference is written as null and not left out, because the reader refuses an object
// with a missing key. OptText turns the null back into an empty optional.
ordered_json Ref(const OptKey& k) { return k ? ordered_json(U(*k)) : ordered_json(nullptr); }

ordered_json Refs(const std::vector<Key>& v)
{
    ordered_json a = ordered_json::array();
    for (const Key& k : v)
        a.push_back(U(k));
    return a;
}

ordered_json FontJson(const CFontDesc& f)
{
    ordered_json j;
    j["faceName"] = U(f.faceName);
    j["height"] = f.height;
    j["width"] = f.width;
    j["escapement"] = f.escapement;
    j["orientation"] = f.orientation;
    j["weight"] = f.weight;
    j["italic"] = f.italic;
    j["underline"] = f.underline;
    j["strikeOut"] = f.strikeOut;
    j["charSet"] = f.charSet;
    j["outPrecision"] = f.outPrecision;
    j["clipPrecision"] = f.clipPrecision;
    j["quality"] = f.quality;
    j["pitchAndFamily"] = f.pitchAndFamily;
    return j;
}

ordered_json TypeJson(const TType& t)
{
    ordered_json j;
    j["builtin"] = t.builtin;
    j["builtinType"] = t.builtinType;
    j["class"] = Ref(t.cls);
    j["collection"] = t.collection;
    return j;
}

// The array of a list's records, each the value its writer makes.
template <class List, class Write>
ordered_json Records(const List& list, Write write)
{
    ordered_json a = ordered_json::array();
    for (const auto& x : list)
        a.push_back(write(x));
    return a;
}

}  // namespace

// Builds the JSON in the order the lines run, since ordered_json keeps keys as they are inserted;
// moving a line changes the text of every design. The keys must match those DesignFromJson takes
// exactly, as that side refuses both missing and unknown ones, so a new field has to be added to
// both.
ordered_json DesignToJson(const TDesign& d)
{
    ordered_json j;
    j["format"] = "tav design";
    j["formatVersion"] = 1;
    const TSettings& s = d.settings;
    // This reference points into the members of j, which ordered_json keeps in a vector. Adding
    // another key to j may move them, so the settings have to be finished before "subsystems" is
    // added.
    ordered_json& js = j["settings"];
    js["cardFont"] = FontJson(s.cardFont);
    js["cardFontSize"] = s.cardFontSize;
    js["graphFont"] = FontJson(s.graphFont);
    js["graphFontSize"] = s.graphFontSize;
    js["cardSize"] = s.cardSize;
    js["lineHeight"] = s.lineHeight;
    js["printSides"] = s.printSides;
    js["printOrder"] = s.printOrder;
    js["dottedLines"] = s.dottedLines;
    js["dividerPosition"] = s.dividerPosition;
    js["printAttributes"] = s.printAttributes;
    js["spareTexts"] = Records(s.spareTexts, LongText);

    j["subsystems"] = Records(d.subsystems, [](const TSubsystem& x) {
        ordered_json o;
        o["name"] = U(x.name);
        o["parent"] = Ref(x.parent);
        o["expanded"] = x.expanded;
        o["description"] = LongText(x.description);
        o["subsystems"] = Refs(x.subsystems);
        o["classes"] = Refs(x.classes);
        o["graphs"] = Refs(x.graphs);
        return o;
    });
    j["classes"] = Records(d.classes, [](const TClass& x) {
        ordered_json o;
        o["name"] = U(x.name);
        o["subsystem"] = U(x.subsystem);
        o["abstract"] = x.abstract;
        o["description"] = LongText(x.description);
        o["superclasses"] = Refs(x.superclasses);
        o["subclasses"] = Refs(x.subclasses);
        o["responsibilities"] = Refs(x.responsibilities);
        o["contracts"] = Refs(x.contracts);
        return o;
    });
    j["responsibilities"] = Records(d.responsibilities, [](const TResponsibility& x) {
        ordered_json o;
        o["id"] = U(x.id);
        o["name"] = U(x.name);
        o["class"] = Ref(x.cls);
        o["contract"] = Ref(x.contract);
        o["description"] = LongText(x.description);
        o["collaborations"] = Records(x.collaborations, [](const TCollaboration& c) {
            ordered_json co;
            co["id"] = U(c.id);
            co["server"] = U(c.server);
            co["contract"] = Ref(c.contract);
            return co;
        });
        o["protocols"] = Records(x.protocols, [](const TProtocol& p) {
            ordered_json po;
            po["name"] = U(p.name);
            po["description"] = LongText(p.description);
            // The conditional needs the same type on both sides, hence the explicit null. The key
            // is present either way, and the reader tells "no return type" by the null.
            po["returnType"] = p.returnType ? TypeJson(*p.returnType) : ordered_json(nullptr);
            po["parameters"] = Records(p.parameters, TypeJson);
            po["collaborations"] = Refs(p.collaborations);
            return po;
        });
        o["attributes"] = Records(x.attributes, [](const TAttribute& a) {
            ordered_json ao;
            ao["name"] = U(a.name);
            ao["description"] = LongText(a.description);
            ao["type"] = TypeJson(a.type);
            return ao;
        });
        return o;
    });
    j["contracts"] = Records(d.contracts, [](const TContract& x) {
        ordered_json o;
        o["id"] = U(x.id);
        o["name"] = U(x.name);
        o["class"] = U(x.cls);
        o["description"] = LongText(x.description);
        o["responsibilities"] = Refs(x.responsibilities);
        o["clients"] = Refs(x.clients);
        return o;
    });
    j["graphs"] = Records(d.graphs, [](const TGraph& x) {
        ordered_json o;
        o["id"] = U(x.id);
        o["title"] = U(x.title);
        o["root"] = U(x.root);
        o["subsystem"] = U(x.subsystem);
        return o;
    });
    return j;
}

std::string DesignToText(const TDesign& d)
{
    // Two spaces of indent put each value on its own line, which keeps diffs small. Characters
    // beyond ASCII are written as they are and not as escapes; the strict handler throws on
    // invalid UTF-8 instead of replacing it. The newline closes the last line of the file.
    return DesignToJson(d).dump(2, ' ', false, nlohmann::json::error_handler_t::strict) + "\n";
}

// ---------------------------------------------------------- reading text

namespace {

using json = nlohmann::ordered_json;

// Where in the text a value sits, for the messages: a record and a key.
// The name is made only for a message, from the record's place in its list
// (and its name or id) under the place of the record holding it.
class CPlace {
public:
    // The largest size_t, which no real index reaches, marks a place that is not an entry of a
    // list, such as "settings".
    static constexpr size_t kNoIndex = size_t(-1);
    // Not explicit, so a plain string can stand for a place. The places hold pointers and copy
    // nothing: the strings, the parent place and the JSON record must all outlive them, which they
    // do while a reader is working inside its caller.
    CPlace(const char* fixed) : m_list(fixed) {}
    CPlace(const CPlace* parent, const char* list, size_t index = kNoIndex, const json* record = nullptr,
           const char* nameKey = nullptr)
        : m_parent(parent), m_list(list), m_index(index), m_record(record), m_nameKey(nameKey)
    {
    }
    // Puts the place, the key and the reason together, for example: responsibilities[2]
    // "Account/Pay out".collaborations[0], key "server": missing. With an empty key the message
    // speaks of the record as a whole. It never returns, so callers go on as if their check had
    // passed.
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const
    {
        throw CTextError(Record() + (key.empty() ? "" : ", key \"" + key + "\"") + ": " + what);
    }
    std::string Record() const
    {
        std::string r = m_parent ? m_parent->Record() + "." + m_list : std::string(m_list);
        if (m_index != kNoIndex)
            r += "[" + std::to_string(m_index) + "]";
        // The record may be the very value that is wrong, so its shape is tested before its name
        // is looked up; when the name is missing or not a string, the message makes do with the
        // index.
        if (m_record && m_nameKey && m_record->is_object()) {
            auto it = m_record->find(m_nameKey);
            if (it != m_record->end() && it->is_string())
                r += " \"" + it->template get<std::string>() + "\"";
        }
        return r;
    }

private:
    const CPlace* m_parent = nullptr;
    const char* m_list;
    size_t m_index = kNoIndex;
    const json* m_record = nullptr;
    const char* m_nameKey = nullptr;
};

const char* TypeName(const json& v)
{
    switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    case json::value_t::binary:
    case json::value_t::discarded: return "a value";
    // The signed, unsigned and floating kinds of number are not told apart, since a reader of the
    // message sees just a number.
    default: return "a number";
    }
}

// Windows-1252 bytes of a UTF-8 text (the parser has checked the UTF-8).
std::string Cp1252(const std::string& utf8, const CPlace& at, const std::string& key)
{
    // Pure ASCII is the same in both encodings and is returned unchanged, which spares most keys
    // and names the decoding below.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; }))
        return utf8;
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        char32_t ch;
        size_t n;
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            // The lead byte tells the length: 110xxxxx starts two bytes, 1110xxxx three, and what
            // is left four. The mask keeps the payload bits of that byte.
            continue;
        } else if (b >> 5 == 6) {
            ch = b & 0x1F;
            n = 2;
        } else if (b >> 4 == 14) {
            ch = b & 0x0F;
            n = 3;
        } else {
            ch = b & 0x07;
            n = 4;
        }
        // Each following byte adds six bits. For the euro sign, E2 82 AC: 0x02, then 2 * 64 + 2 =
        // 130, then 130 * 64 + 44 = 8364, which is U+20AC. The second condition keeps the loop
        // inside the string.
        for (size_t k = 1; k < n && i + k < utf8.size(); ++k)
            ch = (ch << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        int ansi = AnsiOfUnicode(ch);
        // A negative answer means the character has no Windows-1252 byte. It is refused with its
        // code and its own UTF-8 bytes in the message, because replacing it would silently change
        // the design.
        if (ansi < 0) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(ch));
            at.Fail(key, std::string("the character ") + hex + " (\"" + utf8.substr(i, n) +
                             "\") is not one Windows-1252 can hold");
        }
        out.push_back(static_cast<char>(ansi));
        i += n;
    }
    return out;
}

// The members of one JSON object, each taken once; unknown and missing
// keys are refused.
class CObj {
public:
    // The shape is checked before the value is stored, so the other methods can take m_v to be an
    // object. The place is copied in but the JSON value is just pointed at, and it must outlive
    // this reader.
    CObj(const json& v, CPlace place, const char* what) : m_place(std::move(place))
    {
        if (!v.is_object())
            m_place.Fail("", std::string(what) + " must be an object, not " + TypeName(v));
        m_v = &v;
    }

    const CPlace& Place() const { return m_place; }

    // Remembers the name so that Done can tell the record's keys from foreign ones. The names are
    // kept as pointers, so they have to be literals or live as long as the reader.
    void Know(const char* key)
    {
        if (m_knownCount < m_known.size())
            m_known[m_knownCount++] = key;
    }

    // Counts how many members were taken, which is what Done relies on; taking one key twice would
    // upset that count. Callers register the name with Know first.
    const json& Get(const char* key)
    {
        auto it = m_v->find(key);
        if (it == m_v->end())
            m_place.Fail(key, "missing");
        ++m_taken;
        return *it;
    }

    // To be called after the last key is read. Missing keys have failed in Get by then, so equal
    // counts mean nothing is left over, without comparing any names. With 9 members and 8 taken,
    // the search goes through them and names the first one that was never asked for.
    void Done() const
    {
        if (m_taken == m_v->size())
            return;
        for (auto it = m_v->begin(); it != m_v->end(); ++it)
            if (std::none_of(m_known.begin(), m_known.begin() + std::ptrdiff_t(m_knownCount),
                             [&](const char* k) { return it.key() == k; }))
                m_place.Fail(it.key(), "not a key of this record");
    }

    std::string Text(const char* key)
    {
        Know(key);
        const json& v = Get(key);
        if (!v.is_string())
            m_place.Fail(key, std::string("must be a string, not ") + TypeName(v));
        return Cp1252(v.get_ref<const std::string&>(), m_place, key);
    }

    // A string, or an array of lines joined with CR LF.
    std::string LongText(const char* key)
    {
        Know(key);
        return LongTextOf(Get(key), key);
    }

    // Separate from LongText because the spare texts are entries of an array and have no key of
    // their own. The breaks go between lines, so ["a", ""] gives "a" CR LF, a single-entry array
    // gives that line alone, and an empty array gives an empty text.
    std::string LongTextOf(const json& v, const std::string& key) const
    {
        if (v.is_string())
            return Cp1252(v.get_ref<const std::string&>(), m_place, key);
        if (!v.is_array())
            m_place.Fail(key, std::string("must be a string or an array of lines, not ") + TypeName(v));
        std::string s;
        bool first = true;
        for (const json& line : v) {
            if (!line.is_string())
                m_place.Fail(key, std::string("a line must be a string, not ") + TypeName(line));
            if (!first)
                s += "\r\n";
            first = false;
            s += Cp1252(line.get_ref<const std::string&>(), m_place, key);
        }
        return s;
    }

    // Null is an allowed value but a missing key is not, so leaving out a reference by accident is
    // reported and not read as "none".
    OptKey OptText(const char* key)
    {
        Know(key);
        const json& v = Get(key);
        if (v.is_null())
            return std::nullopt;
        if (!v.is_string())
            m_place.Fail(key, std::string("must be a string or null, not ") + TypeName(v));
        return Cp1252(v.get_ref<const std::string&>(), m_place, key);
    }

    bool Bool(const char* key)
    {
        Know(key);
        const json& v = Get(key);
        if (!v.is_boolean())
            m_place.Fail(key, std::string("must be true or false, not ") + TypeName(v));
        return v.get<bool>();
    }

    // Both bounds are allowed values. Callers choose them to fit the field, which is why they can
    // cast the answer to a narrower type without losing anything. A number with a fraction part,
    // even 1.0, is refused.
    int64_t Int(const char* key, int64_t lo, int64_t hi)
    {
        Know(key);
        const json& v = Get(key);
        if (!v.is_number_integer())
            m_place.Fail(key, std::string("must be a whole number, not ") + TypeName(v));
        int64_t n;
        if (v.is_number_unsigned()) {
            // A value above the signed range would turn negative in a plain cast, so it is held at
            // INT64_MAX. 18446744073709551615 then fails the range check below as
            // 9223372036854775807, which is also the number the message shows.
            uint64_t u = v.get<uint64_t>();
            n = u > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(u);
        } else {
            n = v.get<int64_t>();
        }
        if (n < lo || n > hi)
            m_place.Fail(key, "must be from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not " +
                                  std::to_string(n));
        return n;
    }

    // The answer refers into the JSON tree and is not a copy, so it is good as long as that tree
    // is.
    const json& Array(const char* key)
    {
        Know(key);
        const json& v = Get(key);
        if (!v.is_array())
            m_place.Fail(key, std::string("must be an array, not ") + TypeName(v));
        return v;
    }

    // Checks that the entries are strings and keeps their order and duplicates. Whether a key
    // names an existing record is not tested here or anywhere in DesignFromJson.
    std::vector<Key> Keys(const char* key)
    {
        const json& a = Array(key);
        std::vector<Key> out;
        out.reserve(a.size());
        for (const json& e : a) {
            if (!e.is_string())
                m_place.Fail(key, std::string("an entry must be a string, not ") + TypeName(e));
            out.push_back(Cp1252(e.get_ref<const std::string&>(), m_place, key));
        }
        return out;
    }

    // For values whose type is checked by someone else: nested objects, the return type that may
    // be null, and the format fields that are compared directly.
    const json& Raw(const char* key)
    {
        Know(key);
        return Get(key);
    }

private:
    const json* m_v = nullptr;
    CPlace m_place;
    size_t m_taken = 0;
    // Every record has at most 14 keys; more are unknown anyway.
    std::array<const char*, 16> m_known{};
    size_t m_knownCount = 0;
};

CFontDesc ReadFont(const json& v, const CPlace& where)
{
    CObj o(v, where, "a font");
    CFontDesc f;
    f.faceName = o.Text("faceName");
    // The length is measured after the conversion, so an accented letter, two bytes in the JSON,
    // counts as the one byte it takes in a design file.
    if (f.faceName.size() > CFontDesc::kMaxFaceName)
        o.Place().Fail("faceName", "longer than the " + std::to_string(CFontDesc::kMaxFaceName) +
                                       " bytes a design file stores for it");
    if (f.faceName.find('\0') != std::string::npos)
        o.Place().Fail("faceName", "holds a zero character, which ends the name in a design file");
    const int64_t lo = INT32_MIN, hi = INT32_MAX;
    f.height = int32_t(o.Int("height", lo, hi));
    f.width = int32_t(o.Int("width", lo, hi));
    f.escapement = int32_t(o.Int("escapement", lo, hi));
    f.orientation = int32_t(o.Int("orientation", lo, hi));
    f.weight = int32_t(o.Int("weight", lo, hi));
    f.italic = uint8_t(o.Int("italic", 0, 255));
    f.underline = uint8_t(o.Int("underline", 0, 255));
    f.strikeOut = uint8_t(o.Int("strikeOut", 0, 255));
    f.charSet = uint8_t(o.Int("charSet", 0, 255));
    f.outPrecision = uint8_t(o.Int("outPrecision", 0, 255));
    f.clipPrecision = uint8_t(o.Int("clipPrecision", 0, 255));
    f.quality = uint8_t(o.Int("quality", 0, 255));
    f.pitchAndFamily = uint8_t(o.Int("pitchAndFamily", 0, 255));
    o.Done();
    return f;
}

// Reads a type and keeps its two forms apart: a builtin type must have a null class, and any other
// must name one. The four keys are required in both forms, so a class type still carries its
// builtinType.
TType ReadType(const json& v, const CPlace& where)
{
    CObj o(v, where, "a type");
    TType t;
    t.builtin = o.Bool("builtin");
    t.builtinType = int32_t(o.Int("builtinType", 0, 0xFFFF));
    t.cls = o.OptText("class");
    t.collection = int32_t(o.Int("collection", 0, 0xFFFF));
    o.Done();
    if (t.builtin && t.cls)
        o.Place().Fail("class", "a builtin type names no class (give null)");
    if (!t.builtin && !t.cls)
        o.Place().Fail("class", "a class type needs its class");
    return t;
}

// Each record of a list is an object its reader takes key by key; the
// place a message names is made from the list's key and the record's index.
template <class T, class MakePlace, class Read>
void ReadRecords(const json& list, MakePlace place, const char* what, std::vector<T>& out, Read read)
{
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        // A fresh reader per record gives each its own count of taken keys. The record joins the
        // list after Done has passed, so one with a foreign key never gets there.
        CObj o(list[i], place(i), what);
        T t;
        read(o, t);
        o.Done();
        out.push_back(std::move(t));
    }
}

// A list of the design itself, its records named by their name or id.
template <class T, class Read>
void ReadList(CObj& top, const char* key, const char* nameKey, const char* what, std::vector<T>& out, Read read)
{
    const json& list = top.Array(key);
    // The place has no parent, so messages begin with the list itself, as in classes[3] "Account".
    // It keeps a pointer to the entry, from which the name is fetched if a message is needed.
    ReadRecords(list, [&](size_t i) { return CPlace(nullptr, key, i, &list[i], nameKey); }, what, out, read);
}

// A list inside a record, its records named under the record's place.
template <class T, class Read>
void ReadInnerList(CObj& record, const char* key, const char* what, std::vector<T>& out, Read read)
{
    // The place of the outer record is handed on by address; that works because the outer CObj
    // stays alive in the caller's frame until the inner list has been read.
    ReadRecords(record.Array(key), [&](size_t i) { return CPlace(&record.Place(), key, i); }, what, out, read);
}

// The parser that builds the JSON value, refusing a key given twice in one
// object, which would otherwise silently lose one of its values.
//
// It also bounds the values a text may hold: far more than any design needs
// (a design near the index limit has well under a million), far fewer than
// would exhaust the memory of the machine reading them.
class CDuplicateKeyCheck : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<json>;
    // 8 * 1048576 = 8388608 values. Objects and arrays count as one each, besides what they
    // contain; keys do not count.
    static constexpr size_t kMaxValues = size_t(8) << 20;
    explicit CDuplicateKeyCheck(json& j) : Base(j, true) {}
    bool null() { return Count() && Base::null(); }
    bool boolean(bool v) { return Count() && Base::boolean(v); }
    bool number_integer(json::number_integer_t v) { return Count() && Base::number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Count() && Base::number_unsigned(v); }
    bool number_float(json::number_float_t v, const std::string& s) { return Count() && Base::number_float(v, s); }
    bool string(std::string& v) { return Count() && Base::string(v); }
    bool start_array(std::size_t n) { return Count() && Base::start_array(n); }
    bool start_object(std::size_t n)
    {
        Count();
        // Open objects share one list of keys, and this marks where the new object's keys begin.
        // In {"a": 1, "b": {"a": 2}} the inner object starts at 2, so its "a" is not compared with
        // the outer one.
        m_starts.push_back(m_keys.size());
        return Base::start_object(n);
    }
    bool end_object()
    {
        // Drops the closed object's keys, so the enclosing object's are at the end again and its
        // next key is compared with exactly those.
        m_keys.resize(m_starts.back());
        m_starts.pop_back();
        return Base::end_object();
    }
    bool key(std::string& k)
    {
        for (size_t i = m_starts.back(); i < m_keys.size(); ++i)
            if (m_keys[i] == k)
                throw CTextError("the key \"" + k + "\" appears twice in one object");
        // The copy is stored before the base class sees the string, which it receives by non-const
        // reference.
        m_keys.push_back(k);
        return Base::key(k);
    }

private:
    std::vector<std::string> m_keys;
    std::vector<size_t> m_starts;
    size_t m_values = 0;

    bool Count()
    {
        // Counting comes before the base class stores the value, so the limit stops the growth
        // itself: the 8388608th value is accepted and the next one throws.
        if (++m_values > kMaxValues)
            throw CTextError("more values than any design text holds (at most " + std::to_string(kMaxValues) + ")");
        return true;
    }
};

// The line and column of a byte offset, for the parser's messages.
std::string LineAndColumn(std::string_view text, size_t byte)
{
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            // Bytes of the form 10xxxxxx continue a character and are not counted, so the column
            // is in characters and not bytes. After a two-byte letter at the start of a line, the
            // next byte is at column 2.
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

// For UTF-8 that comes from somewhere other than a design text. It must be valid UTF-8, as the
// decoder does not check it; a character outside Windows-1252 throws, and the message begins with
// "a text".
std::string TextFromUtf8(const std::string& utf8) { return Cp1252(utf8, CPlace("a text"), ""); }

// Parses the text, then hands the tree to DesignFromJson. Errors of the JSON library are turned
// into CTextError with a line and column; those thrown by the key check and by the readers already
// say what is wrong.
TDesign DesignFromText(std::string_view text)
{
    json j;
    try {
        CDuplicateKeyCheck handler(j);
        json::sax_parse(text.begin(), text.end(), &handler);
    } catch (const json::parse_error& e) {
        // The parser's own text after its position prefix says what it met.
        std::string what = e.what();
        // Adding 2 skips the colon and the space, which leaves "syntax error ..."; the fallback
        // cuts off the library's bracketed tag in the same way.
        size_t at = what.find(": syntax error");
        if (at != std::string::npos)
            what = what.substr(at + 2);
        else if ((at = what.find("] ")) != std::string::npos)
            what = what.substr(at + 2);
        // The library counts bytes from 1 and uses 0 when it has no position, while LineAndColumn
        // takes an offset from 0.
        size_t byte = e.byte > 0 ? e.byte - 1 : 0;
        throw CTextError("not valid JSON at " + LineAndColumn(text, byte) + ": " + what);
    } catch (const json::exception& e) {
        // A number too large for any type: the parser names the number only.
        std::string what = e.what();
        size_t q = what.find('\'');
        size_t at = std::string_view::npos;
        if (q != std::string::npos && what.size() > q + 1)
            at = text.find(what.substr(q + 1, what.size() - q - 2));
        size_t tag = what.find("] ");
        throw CTextError("not valid JSON at " + LineAndColumn(text, at == std::string_view::npos ? 0 : at) + ": " +
                         (tag == std::string::npos ? what : what.substr(tag + 2)));
    }

    return DesignFromJson(j);
}

// Checks the shape, the types and the ranges, and copies the records as they are given. Ids are
// taken from the text and not made anew with AssignIds, and links between records are not
// followed. Keys are found by name, so their order in the text is free; the order of the calls
// decides which of several errors is reported.
TDesign DesignFromJson(const nlohmann::ordered_json& j)
{
    CObj top(j, CPlace("the design"), "the design");
    // Format and version are checked ahead of everything else, so a foreign JSON file is told that
    // it is not a design instead of being told about some missing list. A value of another type
    // compares unequal and fails the same way.
    const json& format = top.Raw("format");
    if (format != "tav design")
        top.Place().Fail("format", "must be \"tav design\"");
    const json& fv = top.Raw("formatVersion");
    if (fv != 1)
        top.Place().Fail("formatVersion", "must be 1 (the only version of the text form)");

    TDesign d;
    {
        CObj s(top.Raw("settings"), CPlace("settings"), "the settings");
        TSettings& t = d.settings;
        t.cardFont = ReadFont(s.Raw("cardFont"), CPlace(&s.Place(), "cardFont"));
        t.cardFontSize = int32_t(s.Int("cardFontSize", 0, 0xFFFF));
        t.graphFont = ReadFont(s.Raw("graphFont"), CPlace(&s.Place(), "graphFont"));
        t.graphFontSize = int32_t(s.Int("graphFontSize", 0, 0xFFFF));
        // Every number between the two constants is accepted, so a card size added to the
        // enumeration has to lie between them or the bounds have to move.
        t.cardSize = int32_t(s.Int("cardSize", CARD_3X5, CARD_HALF_PAGE));
        t.lineHeight = int32_t(s.Int("lineHeight", 12, 18));
        // The range check lets 13, 15 and 17 through, and this test sorts them out.
        if (t.lineHeight % 2)
            s.Place().Fail("lineHeight", "must be 12, 14, 16 or 18");
        t.printSides = int32_t(s.Int("printSides", 0, 2));
        t.printOrder = int32_t(s.Int("printOrder", 0, 1));
        t.dottedLines = int32_t(s.Int("dottedLines", 0, 0xFFFF));
        t.dividerPosition = int32_t(s.Int("dividerPosition", 25, 75));
        t.printAttributes = int32_t(s.Int("printAttributes", 0, 0xFFFF));
        const json& spare = s.Array("spareTexts");
        // The count is tested before the loop, which reads entries 0 to 3 without looking at the
        // size again.
        if (spare.size() != 4)
            s.Place().Fail("spareTexts", "must hold four texts");
        for (size_t i = 0; i < 4; ++i)
            t.spareTexts[i] = s.LongTextOf(spare[i], "spareTexts");
        s.Done();
    }

    ReadList(top, "subsystems", "name", "a subsystem", d.subsystems, [](CObj& o, TSubsystem& t) {
        t.name = o.Text("name");
        t.parent = o.OptText("parent");
        t.expanded = o.Bool("expanded");
        t.description = o.LongText("description");
        t.subsystems = o.Keys("subsystems");
        t.classes = o.Keys("classes");
        t.graphs = o.Keys("graphs");
    });
    ReadList(top, "classes", "name", "a class", d.classes, [](CObj& o, TClass& t) {
        t.name = o.Text("name");
        t.subsystem = o.Text("subsystem");
        t.abstract = o.Bool("abstract");
        t.description = o.LongText("description");
        t.superclasses = o.Keys("superclasses");
        t.subclasses = o.Keys("subclasses");
        t.responsibilities = o.Keys("responsibilities");
        t.contracts = o.Keys("contracts");
    });
    ReadList(top, "responsibilities", "id", "a responsibility", d.responsibilities, [](CObj& o, TResponsibility& t) {
        t.id = o.Text("id");
        t.name = o.Text("name");
        t.cls = o.OptText("class");
        t.contract = o.OptText("contract");
        t.description = o.LongText("description");
        ReadInnerList(o, "collaborations", "a collaboration", t.collaborations, [](CObj& c, TCollaboration& tc) {
            tc.id = c.Text("id");
            tc.server = c.Text("server");
            tc.contract = c.OptText("contract");
        });
        ReadInnerList(o, "protocols", "a protocol", t.protocols, [](CObj& p, TProtocol& tp) {
            tp.name = p.Text("name");
            tp.description = p.LongText("description");
            const json& rt = p.Raw("returnType");
            if (!rt.is_null())
                tp.returnType = ReadType(rt, CPlace(&p.Place(), "returnType"));
            // Parameters do not go through ReadInnerList because ReadType makes its own reader for
            // the object. The index is passed by hand, so a message still says, for example,
            // protocols[0].parameters[1].
            const json& params = p.Array("parameters");
            for (size_t m = 0; m < params.size(); ++m)
                tp.parameters.push_back(ReadType(params[m], CPlace(&p.Place(), "parameters", m)));
            tp.collaborations = p.Keys("collaborations");
        });
        ReadInnerList(o, "attributes", "an attribute", t.attributes, [](CObj& a, TAttribute& ta) {
            ta.name = a.Text("name");
            ta.description = a.LongText("description");
            ta.type = ReadType(a.Raw("type"), CPlace(&a.Place(), "type"));
        });
    });
    ReadList(top, "contracts", "id", "a contract", d.contracts, [](CObj& o, TContract& t) {
        t.id = o.Text("id");
        t.name = o.Text("name");
        t.cls = o.Text("class");
        t.description = o.LongText("description");
        t.responsibilities = o.Keys("responsibilities");
        t.clients = o.Keys("clients");
    });
    ReadList(top, "graphs", "id", "a graph", d.graphs, [](CObj& o, TGraph& t) {
        t.id = o.Text("id");
        t.title = o.Text("title");
        t.root = o.Text("root");
        t.subsystem = o.Text("subsystem");
    });
    // Reached when all eight top-level keys have been taken, so a further key beside them, such as
    // a misspelt extra list, is refused and not dropped without a word.
    top.Done();
    return d;
}

}  // namespace tavx
