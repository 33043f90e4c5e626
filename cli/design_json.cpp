/*
 * Turns a loaded design into one ordered JSON tree whose cross-references are ids instead of
 * nested objects, so cycles such as class to subsystem and back cannot recurse. DesignToJson first
 * builds a CIds, which walks the document's lists and gives each record an id from its place
 * there. It then walks the same lists again, writing one object per entry and asking CIds for
 * every pointer it meets. Strings pass through Text on the way, because the JSON library accepts
 * only UTF-8. The id table holds bare addresses, so the document must not change between the two
 * walks.
 */
#include "cli/design_json.h"

#include <string>
#include <unordered_map>

#include "model/codepage.h"

using nlohmann::ordered_json;

namespace {

// Maps record addresses to ids for the length of one export. Keys are untyped addresses, so look a
// record up through the same pointer type its list holds; a pointer converted to a base class may
// carry another address.
class CIds {
public:
    explicit CIds(const CTavDoc& doc)
    {
        Number(doc.GetSubsystems(), "subsystem:");
        Number(doc.GetClasses(), "class:");
        Number(doc.GetResponsibilities(), "responsibility:");
        Number(doc.GetContracts(), "contract:");
        Number(doc.GetHierarchyGraphs(), "graph:");
        size_t ri = 0;
        for (const CResponsibility* r : doc.GetResponsibilities()) {
            // The index advances before the null test, so it stays the position in the document's
            // list. With a null entry at 4, the next responsibility is still 5 and its second
            // collaboration becomes "collaboration:5.1".
            const std::string suffix = std::to_string(ri++) + ".";
            if (!r)
                continue;
            Number(r->GetCollaborations(), "collaboration:" + suffix);
            Number(r->GetProtocols(), "protocol:" + suffix);
            Number(r->GetAttributes(), "attribute:" + suffix);
        }
    }

    // Gives JSON null for a null pointer and "unlisted" for a record that none of the numbered
    // lists holds. The pointer is only looked up, not followed, so a dangling reference shows up
    // in the output as "unlisted" unless its address is in use by a listed record.
    ordered_json operator()(const void* p) const
    {
        if (!p)
            return nullptr;
        auto it = m_ids.find(p);
        return it == m_ids.end() ? ordered_json("unlisted") : ordered_json(it->second);
    }

    // Keeps the order and length of the list: a null entry becomes a null element instead of being
    // dropped.
    template <class T>
    ordered_json List(const CRecordList<T>& list) const
    {
        ordered_json a = ordered_json::array();
        for (const T* p : list)
            a.push_back((*this)(p));
        return a;
    }

private:
    std::unordered_map<const void*, std::string> m_ids;

    // Null entries use up an index too, so the number in an id matches the position in the array
    // DesignToJson writes. A null pointer may enter the map, but operator() answers null before it
    // looks there.
    template <class T>
    void Number(const CRecordList<T>& list, const std::string& prefix)
    {
        size_t i = 0;
        for (const T* p : list)
            m_ids.emplace(p, prefix + std::to_string(i++));  // the first listing names it
    }
};

// Every design string must go through here: the JSON library throws from dump() when a string is
// not valid UTF-8, and a single accented Windows-1252 byte is enough for that.
ordered_json Text(const std::string& s) { return Cp1252ToUtf8(s); }

// Shared by parameters and attributes. The class and the builtin type are both written whatever
// isBuiltin says, so a value left in the one not in use is visible too.
ordered_json TypeJson(const CIds& ids, bool isBuiltin, const CClass* c, int32_t builtinType,
                      int32_t collection, const std::string& text)
{
    ordered_json j;
    j["isBuiltin"] = isBuiltin;
    j["builtinType"] = builtinType;
    j["class"] = ids(c);
    j["collection"] = collection;
    j["text"] = Text(text);
    return j;
}

// A null parameter, such as the return type of a protocol that has none, becomes JSON null, so the
// key is still present.
ordered_json ParameterJson(const CIds& ids, const CParameter* t)
{
    if (!t)
        return nullptr;
    return TypeJson(ids, t->IsBuiltin(), t->GetClass(), t->GetBuiltinType(), t->GetCollection(), t->TypeText());
}

}  // namespace

// Numeric fields go out as stored; only the face name needs converting. RunInfo prints the same
// fields as text, so a new field belongs in both.
ordered_json FontToJson(const CFontDesc& f)
{
    ordered_json j;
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
    j["faceName"] = Text(f.faceName);
    return j;
}

// Keys appear in the order they are assigned here, as ordered_json keeps insertion order; moving a
// line changes the output and makes old and new dumps differ. The version is passed in because the
// document does not supply it.
ordered_json DesignToJson(const CTavDoc& doc, int fileVersion)
{
    // Must be complete before the first record is written, since records refer forward: a
    // subsystem names its classes and graphs, whose own entries come later.
    const CIds ids(doc);
    ordered_json j;
    j["version"] = fileVersion;

    // An ordered_json object stores its members in a vector, so adding a key to j can move the
    // earlier values and leave this reference dangling. Finish with s before the next new key of
    // j; the array references below follow the same rule.
    ordered_json& s = j["settings"];
    s["cardFont"] = FontToJson(doc.GetCardFont());
    s["cardFontSize"] = doc.GetCardFontSize();
    s["graphFont"] = FontToJson(doc.GetGraphFont());
    s["graphFontSize"] = doc.GetGraphFontSize();
    s["cardSize"] = doc.GetCardSize();
    s["printOrder"] = doc.GetPrintOrder();
    s["printSides"] = doc.GetPrintSides();
    s["lineHeight"] = doc.GetLineHeight();
    s["dottedLines"] = doc.GetDottedLines();
    s["dividerPosition"] = doc.GetDividerPosition();
    s["printAttributes"] = doc.GetPrintAttributes();
    ordered_json spare = ordered_json::array();
    for (const std::string& t : doc.GetSpareTexts())
        spare.push_back(Text(t));
    s["spareTexts"] = spare;

    j["topLevel"] = ids(doc.GetTopLevel());

    ordered_json& subsystems = j["subsystems"] = ordered_json::array();
    for (const CSubsystem* x : doc.GetSubsystems()) {
        ordered_json o;
        o["id"] = ids(x);
        // A null entry still gets an object, holding only "id": null. Skipping it would shift the
        // later entries, and "subsystem:3" would no longer be element 3 of the array. The other
        // record lists do the same.
        if (x) {
            o["name"] = Text(x->GetName());
            o["description"] = Text(x->GetDescription());
            o["parent"] = ids(x->GetParent());
            o["expanded"] = x->IsExpanded();
            o["classes"] = ids.List(x->GetClasses());
            o["subsystems"] = ids.List(x->GetSubsystems());
            o["hierarchyGraphs"] = ids.List(x->GetHierarchyGraphs());
        }
        subsystems.push_back(o);
    }

    ordered_json& classes = j["classes"] = ordered_json::array();
    for (const CClass* x : doc.GetClasses()) {
        ordered_json o;
        o["id"] = ids(x);
        if (x) {
            o["name"] = Text(x->GetName());
            o["description"] = Text(x->GetDescription());
            o["abstract"] = x->IsAbstract();
            o["subsystem"] = ids(x->GetSubsystem());
            // Both directions of the inheritance link are written from their own lists, so a link
            // held on one side only can be seen in the dump.
            o["superclasses"] = ids.List(x->GetSuperclasses());
            o["subclasses"] = ids.List(x->GetSubclasses());
            o["responsibilities"] = ids.List(x->GetResponsibilities());
            o["contracts"] = ids.List(x->GetContracts());
            o["useCount"] = x->UseCount();
        }
        classes.push_back(o);
    }

    ordered_json& responsibilities = j["responsibilities"] = ordered_json::array();
    for (const CResponsibility* r : doc.GetResponsibilities()) {
        ordered_json o;
        o["id"] = ids(r);
        if (r) {
            o["name"] = Text(r->GetName());
            o["description"] = Text(r->GetDescription());
            o["class"] = ids(r->GetClass());
            o["contract"] = ids(r->GetContract());
            // Collaborations, protocols and attributes are written in full inside their
            // responsibility, which is why their ids carry its index. This reference is last used
            // before o gets its "protocols" key, which may move it.
            ordered_json& collaborations = o["collaborations"] = ordered_json::array();
            for (const CCollaboration* c : r->GetCollaborations()) {
                ordered_json co;
                co["id"] = ids(c);
                if (c) {
                    co["server"] = ids(c->GetServer());
                    co["contract"] = ids(c->GetContract());
                    co["responsibility"] = ids(c->GetResponsibility());
                    co["text"] = Text(c->ServerText());
                }
                collaborations.push_back(co);
            }
            ordered_json& protocols = o["protocols"] = ordered_json::array();
            for (const CProtocol* p : r->GetProtocols()) {
                ordered_json po;
                po["id"] = ids(p);
                if (p) {
                    po["name"] = Text(p->GetName());
                    po["description"] = Text(p->GetDescription());
                    po["returnType"] = ParameterJson(ids, p->GetReturnType());
                    ordered_json params = ordered_json::array();
                    for (const CParameter* t : p->GetParameters())
                        params.push_back(ParameterJson(ids, t));
                    po["parameters"] = params;
                    po["responsibility"] = ids(p->GetResponsibility());
                    // Only ids here: the collaborations themselves are written in full under the
                    // responsibility that lists them.
                    po["collaborations"] = ids.List(p->GetCollaborations());
                    po["signature"] = Text(p->SignatureText());
                }
                protocols.push_back(po);
            }
            ordered_json& attributes = o["attributes"] = ordered_json::array();
            for (const CAttribute* a : r->GetAttributes()) {
                ordered_json ao;
                ao["id"] = ids(a);
                if (a) {
                    ao["name"] = Text(a->GetName());
                    ao["description"] = Text(a->GetDescription());
                    // The display text goes into "text" beside the raw type fields, so a reader
                    // need not resolve the class id.
                    ao["type"] = TypeJson(ids, a->IsBuiltin(), a->GetClass(), a->GetBuiltinType(),
                                          a->GetCollection(), a->DisplayText());
                    ao["responsibility"] = ids(a->GetResponsibility());
                }
                attributes.push_back(ao);
            }
        }
        responsibilities.push_back(o);
    }

    ordered_json& contracts = j["contracts"] = ordered_json::array();
    for (const CContract* k : doc.GetContracts()) {
        ordered_json o;
        o["id"] = ids(k);
        if (k) {
            o["number"] = k->Number();
            o["name"] = Text(k->GetName());
            o["description"] = Text(k->GetDescription());
            o["class"] = ids(k->GetClass());
            o["responsibilities"] = ids.List(k->GetResponsibilities());
            o["clients"] = ids.List(k->GetClients());
        }
        contracts.push_back(o);
    }

    ordered_json& graphs = j["hierarchyGraphs"] = ordered_json::array();
    for (const CHDiagram* g : doc.GetHierarchyGraphs()) {
        ordered_json o;
        o["id"] = ids(g);
        if (g) {
            o["title"] = Text(g->GetTitle());
            o["rootClass"] = ids(g->GetRootClass());
            o["subsystem"] = ids(g->GetSubsystem());
        }
        graphs.push_back(o);
    }
    return j;
}
