#include "exchange/design_merge.h"

#include <algorithm>
#include <future>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "exchange/design_text_json.h"
#include "model/codepage.h"

namespace tavx {

namespace {

using nlohmann::ordered_json;
using NameMap = std::unordered_map<Key, Key>;

// Identities of classes and subsystems while merging: "b" and the base
// design's name for a record the base has, "n" and its name for one a side
// added. The separator cannot be typed into a name field.
constexpr char kSep = '\x1F';
Key BaseToken(const Key& name) { return std::string("b") + kSep + name; }
Key NewToken(const Key& name) { return std::string("n") + kSep + name; }

void Map(Key& k, const NameMap& m)
{
    auto it = m.find(k);
    if (it != m.end())
        k = it->second;
}
void Map(OptKey& k, const NameMap& m)
{
    if (k)
        Map(*k, m);
}
void Map(std::vector<Key>& v, const NameMap& m)
{
    for (Key& k : v)
        Map(k, m);
}
void Map(TType& t, const NameMap& m) { Map(t.cls, m); }

// Every class and subsystem name and reference through the two maps.
void RenameRecords(TDesign& d, const NameMap& cls, const NameMap& sub)
{
    for (TSubsystem& s : d.subsystems) {
        Map(s.name, sub);
        Map(s.parent, sub);
        Map(s.subsystems, sub);
        Map(s.classes, cls);
    }
    for (TClass& c : d.classes) {
        Map(c.name, cls);
        Map(c.subsystem, sub);
        Map(c.superclasses, cls);
        Map(c.subclasses, cls);
    }
    for (TResponsibility& r : d.responsibilities) {
        Map(r.cls, cls);
        for (TCollaboration& c : r.collaborations)
            Map(c.server, cls);
        for (TProtocol& p : r.protocols) {
            if (p.returnType)
                Map(*p.returnType, cls);
            for (TType& t : p.parameters)
                Map(t, cls);
        }
        for (TAttribute& a : r.attributes)
            Map(a.type, cls);
    }
    for (TContract& k : d.contracts)
        Map(k.cls, cls);
    for (TGraph& g : d.graphs) {
        Map(g.root, cls);
        Map(g.subsystem, sub);
    }
}

// Pairs the records of `side` left without a namesake in `base` with the
// unmatched records of `base` they agree with most. `score` > 0 marks a
// likely pair; the best pairs are taken first, each record once.
template <class T, class Score>
void PairUnmatched(const std::vector<T>& base, const std::vector<T>& side, NameMap& sideToBase, Score score)
{
    std::unordered_set<Key> baseTaken, sideNames;
    for (const auto& [s, b] : sideToBase)
        baseTaken.insert(b);
    std::vector<const T*> ub, us;
    for (const T& b : base)
        if (!baseTaken.count(b.name))
            ub.push_back(&b);
    for (const T& s : side)
        if (!sideToBase.count(s.name))
            us.push_back(&s);
    if (ub.empty() || us.empty() || ub.size() * us.size() > 1000000)
        return;
    struct Pair {
        int score;
        size_t b, s;
    };
    std::vector<Pair> pairs;
    for (size_t i = 0; i < ub.size(); ++i)
        for (size_t j = 0; j < us.size(); ++j)
            if (int sc = score(*ub[i], *us[j]); sc > 0)
                pairs.push_back({sc, i, j});
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.score > b.score; });
    std::vector<uint8_t> bUsed(ub.size(), 0), sUsed(us.size(), 0);
    for (const Pair& p : pairs) {
        if (bUsed[p.b] || sUsed[p.s])
            continue;
        bUsed[p.b] = sUsed[p.s] = 1;
        sideToBase[us[p.s]->name] = ub[p.b]->name;
    }
}

// Entries two sorted lists share.
size_t Common(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    size_t n = 0;
    for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        int c = a[i].compare(b[j]);
        if (c == 0) {
            ++n;
            ++i;
            ++j;
        } else if (c < 0) {
            ++i;
        } else {
            ++j;
        }
    }
    return n;
}

Key Mapped(const Key& k, const NameMap& m)
{
    auto it = m.find(k);
    return it == m.end() ? k : it->second;
}

// What a class is besides its name, to tell which unmatched class of the
// other design it was: every list sorted, names of the other design mapped
// to the base's where they are matched.
struct ClassTraits {
    std::vector<std::string> responsibilities, contracts, superclasses, subclasses;
    Key subsystem;
};

std::unordered_map<Key, ClassTraits> Traits(const TDesign& d, const NameMap& classes, const NameMap& subsystems)
{
    std::unordered_map<Key, ClassTraits> m;
    m.reserve(d.classes.size());
    for (const TClass& c : d.classes) {
        ClassTraits& t = m[c.name];
        for (const Key& k : c.superclasses)
            t.superclasses.push_back(Mapped(k, classes));
        for (const Key& k : c.subclasses)
            t.subclasses.push_back(Mapped(k, classes));
        t.subsystem = Mapped(c.subsystem, subsystems);
    }
    for (const TResponsibility& r : d.responsibilities)
        if (r.cls)
            m[*r.cls].responsibilities.push_back(r.name);
    for (const TContract& k : d.contracts)
        m[k.cls].contracts.push_back(k.name);
    for (auto& [name, t] : m)
        for (auto* v : {&t.responsibilities, &t.contracts, &t.superclasses, &t.subclasses})
            std::sort(v->begin(), v->end());
    return m;
}

void MatchGraphs(const TDesign& base, const TDesign& side, const NameMap& classes, const NameMap& subsystems,
                 NameMap& graphs)
{
    std::unordered_set<Key> baseTitles, sideTitles;
    for (const TGraph& g : base.graphs)
        baseTitles.insert(g.title);
    for (const TGraph& g : side.graphs)
        sideTitles.insert(g.title);
    std::unordered_set<Key> taken;
    for (const TGraph& g : side.graphs) {
        if (baseTitles.count(g.title) || graphs.count(g.title))
            continue;
        const Key root = Mapped(g.root, classes), sub = Mapped(g.subsystem, subsystems);
        for (const TGraph& b : base.graphs)
            if (!sideTitles.count(b.title) && !taken.count(b.title) && b.root == root && b.subsystem == sub) {
                graphs[g.title] = b.title;
                taken.insert(b.title);
                break;
            }
    }
}

// Side name to base name for the classes and subsystems of `side`, and side
// title to base title for graphs retitled there (the same root in the same
// subsystem).
void Match(const TDesign& base, const TDesign& side, NameMap& classes, NameMap& subsystems, NameMap& graphs)
{
    std::unordered_set<Key> baseClasses, baseSubsystems;
    for (const TClass& c : base.classes)
        baseClasses.insert(c.name);
    for (const TSubsystem& s : base.subsystems)
        baseSubsystems.insert(s.name);
    for (const TClass& c : side.classes)
        if (baseClasses.count(c.name))
            classes[c.name] = c.name;
    for (const TSubsystem& s : side.subsystems)
        if (baseSubsystems.count(s.name))
            subsystems[s.name] = s.name;
    MatchGraphs(base, side, classes, subsystems, graphs);
    if (classes.size() == base.classes.size() && classes.size() == side.classes.size() &&
        subsystems.size() == base.subsystems.size() && subsystems.size() == side.subsystems.size())
        return;  // nothing renamed, added or deleted

    PairUnmatched(base.subsystems, side.subsystems, subsystems, [&](const TSubsystem& b, const TSubsystem& s) {
        if (!b.parent || !s.parent)
            return 0;
        int score = 0;
        if (!b.description.empty() && b.description == s.description)
            score += 3;
        std::vector<std::string> bc = b.classes, sc;
        for (const Key& k : s.classes)
            sc.push_back(Mapped(k, classes));
        std::sort(bc.begin(), bc.end());
        std::sort(sc.begin(), sc.end());
        score += int(Common(bc, sc));
        if (score > 0 && Mapped(*s.parent, subsystems) == *b.parent)
            score += 1;
        return score;
    });

    const auto baseTraits = Traits(base, {}, {});
    const auto sideTraits = Traits(side, classes, subsystems);
    // Unmatched classes per subsystem, for the one-each rule below.
    std::unordered_map<Key, int> baseLeft, sideLeft;
    {
        std::unordered_set<Key> taken;
        for (const auto& [s, b] : classes)
            taken.insert(b);
        for (const TClass& c : base.classes)
            if (!taken.count(c.name))
                ++baseLeft[c.subsystem];
        for (const TClass& c : side.classes)
            if (!classes.count(c.name))
                ++sideLeft[sideTraits.at(c.name).subsystem];
    }
    PairUnmatched(base.classes, side.classes, classes, [&](const TClass& b, const TClass& s) {
        const ClassTraits& bt = baseTraits.at(b.name);
        const ClassTraits& st = sideTraits.at(s.name);
        int score = 0;
        if (!b.description.empty() && b.description == s.description)
            score += 3;
        score += 2 * int(Common(bt.responsibilities, st.responsibilities) + Common(bt.contracts, st.contracts));
        score += int(Common(bt.superclasses, st.superclasses) + Common(bt.subclasses, st.subclasses));
        // A class renamed and nothing else: the only one gone and the only
        // one new in its subsystem.
        if (st.subsystem == bt.subsystem && baseLeft[bt.subsystem] == 1 && sideLeft[st.subsystem] == 1)
            score += 2;
        return score >= 2 ? score : 0;
    });
    MatchGraphs(base, side, classes, subsystems, graphs);
}

// The design with classes and subsystems named by identity and the ids made
// again from those; `real` gets each identity's name in this design.
TDesign ToIdentities(TDesign d, const NameMap& classes, const NameMap& subsystems, const NameMap& graphs,
                     bool isBase, NameMap& realClass, NameMap& realSubsystem)
{
    NameMap cls, sub;
    for (const TClass& c : d.classes) {
        auto it = classes.find(c.name);
        Key token = isBase ? BaseToken(c.name) : it != classes.end() ? BaseToken(it->second) : NewToken(c.name);
        cls[c.name] = token;
        realClass[token] = c.name;
    }
    for (const TSubsystem& s : d.subsystems) {
        auto it = subsystems.find(s.name);
        Key token = isBase ? BaseToken(s.name) : it != subsystems.end() ? BaseToken(it->second) : NewToken(s.name);
        sub[s.name] = token;
        realSubsystem[token] = s.name;
    }
    RenameRecords(d, cls, sub);
    // A retitled graph takes the id of its base title.
    std::vector<std::pair<TGraph*, std::string>> titles;
    for (TGraph& g : d.graphs) {
        auto it = graphs.find(g.title);
        if (it != graphs.end()) {
            titles.push_back({&g, g.title});
            g.title = it->second;
        }
    }
    AssignIds(d);
    for (auto& [g, title] : titles)
        g->title = title;
    return d;
}

// For messages: identities shown as the names they stand for.
std::string Shown(std::string s)
{
    for (const char* token : {"b\\u001f", "n\\u001f"})
        for (size_t at; (at = s.find(token)) != std::string::npos;)
            s.erase(at, 7);
    for (size_t at; (at = s.find(kSep)) != std::string::npos;)
        s.erase(at > 0 ? at - 1 : at, at > 0 ? 2 : 1);
    return s;
}

std::string Value(const ordered_json* v) { return v ? Shown(v->dump()) : "(none)"; }

// Three-way merge of a list of keys: ours' order, less what theirs removed,
// plus what theirs added after the entry it follows there. `keep` are
// entries that stay even when theirs removed them.
std::vector<std::string> MergeList(const std::vector<std::string>& b, const std::vector<std::string>& o,
                                   const std::vector<std::string>& t,
                                   const std::unordered_set<std::string>* keep = nullptr)
{
    if (o == t || t == b)
        return o;
    if (o == b && !keep)
        return t;
    std::unordered_set<std::string> inB(b.begin(), b.end()), inT(t.begin(), t.end());
    std::vector<std::string> r;
    for (const std::string& k : o)
        if (!inB.count(k) || inT.count(k) || (keep && keep->count(k)))
            r.push_back(k);
    std::unordered_set<std::string> inR(r.begin(), r.end());
    for (size_t i = 0; i < t.size(); ++i) {
        const std::string& k = t[i];
        if (inB.count(k) || inR.count(k))
            continue;
        size_t at = 0;
        for (size_t j = i; j-- > 0;) {
            auto it = std::find(r.begin(), r.end(), t[j]);
            if (it != r.end()) {
                at = size_t(it - r.begin()) + 1;
                break;
            }
        }
        r.insert(r.begin() + std::ptrdiff_t(at), k);
        inR.insert(k);
    }
    return r;
}

std::vector<std::string> Strings(const ordered_json& a)
{
    std::vector<std::string> v;
    v.reserve(a.size());
    for (const auto& e : a)
        v.push_back(e.get<std::string>());
    return v;
}

bool IsKeyList(const ordered_json& v)
{
    if (!v.is_array())
        return false;
    for (const auto& e : v)
        if (!e.is_string())
            return false;
    return true;
}

class CMerger {
public:
    std::vector<CMergeConflict> conflicts;
    NameMap realBase, realOurs, realTheirs;  // class or subsystem identity to its name

    void Conflict(const std::string& record, const std::string& key, const ordered_json* b, const ordered_json* o,
                  const ordered_json* t)
    {
        conflicts.push_back({record, key == "realName" ? "name" : key, Value(b), Value(o), Value(t)});
    }

    // Field by field; `b` null for a record both sides added.
    ordered_json MergeRecord(const std::string& label, const ordered_json* b, const ordered_json& o,
                             const ordered_json& t)
    {
        if (o == t)
            return o;
        if (b && *b == o)
            return t;
        if (b && *b == t)
            return o;
        ordered_json r = ordered_json::object();
        for (auto it = o.begin(); it != o.end(); ++it) {
            const std::string& key = it.key();
            const ordered_json& ov = it.value();
            auto ti = t.find(key);
            const ordered_json* tv = ti == t.end() ? nullptr : &*ti;
            const ordered_json* bv = nullptr;
            if (b) {
                auto bi = b->find(key);
                if (bi != b->end())
                    bv = &*bi;
            }
            if (!tv) {
                r[key] = ov;
            } else if (ov == *tv) {
                r[key] = ov;
            } else if (bv && *bv == ov) {
                r[key] = *tv;
            } else if (bv && *bv == *tv) {
                r[key] = ov;
            } else if (bv && key == "collaborations" && ov.is_array() &&
                       !(IsKeyList(ov) && IsKeyList(*tv) && IsKeyList(*bv))) {
                r[key] = MergeRecords(label + " collaboration", *bv, ov, *tv, "id");
            } else if (bv && key != "description" && IsKeyList(ov) && IsKeyList(*tv) && IsKeyList(*bv)) {
                r[key] = MergeList(Strings(*bv), Strings(ov), Strings(*tv));
            } else if (ov.is_object() && tv->is_object() && (!bv || bv->is_object())) {
                r[key] = MergeRecord(label + " " + key, bv, ov, *tv);
            } else {
                Conflict(label, key, bv, &ov, tv);
                r[key] = ov;
            }
        }
        return r;
    }

    std::string Label(const char* kind, const std::string& key, const ordered_json* o, const ordered_json* t,
                      const ordered_json* b)
    {
        // The name ours gives it, or else the other designs'.
        std::string shown = key;
        for (const ordered_json* v : {o, b, t})
            if (v && v->contains("realName")) {
                shown = (*v)["realName"].get<std::string>();
                break;
            }
        return std::string(kind) + " \"" + Shown(shown) + "\"";
    }

    // Records keyed by `keyField`; in the order of MergeList.
    ordered_json MergeRecords(const std::string& kind, const ordered_json& b, const ordered_json& o,
                              const ordered_json& t, const char* keyField)
    {
        auto index = [&](const ordered_json& list, std::vector<std::string>& order) {
            std::unordered_map<std::string, const ordered_json*> m;
            m.reserve(list.size());
            for (const auto& rec : list) {
                std::string k = rec[keyField].get<std::string>();
                order.push_back(k);
                m.emplace(std::move(k), &rec);
            }
            return m;
        };
        std::vector<std::string> bo, oo, to;
        auto bm = index(b, bo), om = index(o, oo), tm = index(t, to);
        auto find = [](const auto& m, const std::string& k) -> const ordered_json* {
            auto it = m.find(k);
            return it == m.end() ? nullptr : it->second;
        };
        std::unordered_set<std::string> keep;
        std::unordered_map<std::string, ordered_json> merged;
        merged.reserve(oo.size() + to.size());
        for (const std::string& k : oo) {
            const ordered_json *bv = find(bm, k), *tv = find(tm, k), &ov = *om.at(k);
            if (tv) {
                merged.emplace(k, MergeRecord(Label(kind.c_str(), k, &ov, tv, bv), bv, ov, *tv));
            } else if (!bv) {
                merged.emplace(k, ov);  // added by ours
            } else if (*bv != ov) {
                // Theirs deleted what ours changed: ours is kept.
                ordered_json deleted = "(deleted)";
                Conflict(Label(kind.c_str(), k, &ov, tv, bv), "", bv, &ov, &deleted);
                merged.emplace(k, ov);
                keep.insert(k);
            }
        }
        for (const std::string& k : to) {
            if (om.count(k))
                continue;
            const ordered_json *bv = find(bm, k), &tv = *tm.at(k);
            if (!bv) {
                merged.emplace(k, tv);  // added by theirs
            } else if (*bv != tv) {
                ordered_json deleted = "(deleted)";
                Conflict(Label(kind.c_str(), k, nullptr, &tv, bv), "", bv, &deleted, &tv);
            }
        }
        ordered_json out = ordered_json::array();
        for (const std::string& k : MergeList(bo, oo, to, &keep)) {
            auto it = merged.find(k);
            if (it != merged.end())
                out.push_back(std::move(it->second));
        }
        return out;
    }
};

// Each class and subsystem record gets its name in this design beside its
// identity, so a rename merges as a change of one field.
void AddRealNames(ordered_json& list, const NameMap& real)
{
    for (auto& rec : list) {
        std::string token = TextFromUtf8(rec["name"].get<std::string>());
        auto it = real.find(token);
        rec["realName"] = Cp1252ToUtf8(it == real.end() ? token : it->second);
    }
}

ordered_json SideJson(const TDesign& d, const NameMap& realClass, const NameMap& realSubsystem)
{
    ordered_json j = DesignToJson(d);
    AddRealNames(j["classes"], realClass);
    AddRealNames(j["subsystems"], realSubsystem);
    return j;
}

}  // namespace

std::vector<CMergeConflict> MergeDesigns(TDesign base, TDesign ours, TDesign theirs, CTavDoc& result)
{
    CMerger m;
    NameMap oursClasses, oursSubsystems, theirsClasses, theirsSubsystems, oursGraphs, theirsGraphs, noGraphs;
    NameMap realClassB, realSubB, realClassO, realSubO, realClassT, realSubT;
    // Ours as it is, for a merge whose records do not make a design.
    const TDesign oursAsIs = ours;
    // The three designs are made ready each on a thread of its own: on a
    // design near the index limit that is most of the merge's time.
    ordered_json bj, oj, tj;
    auto side = [](const TDesign* b, TDesign& d, NameMap& cls, NameMap& sub, NameMap& graphs, NameMap& realCls,
                   NameMap& realSub, ordered_json& out) {
        if (b)
            Match(*b, d, cls, sub, graphs);
        out = SideJson(ToIdentities(std::move(d), cls, sub, graphs, !b, realCls, realSub), realCls, realSub);
    };
    {
        auto o = std::async(std::launch::async, [&] {
            side(&base, ours, oursClasses, oursSubsystems, oursGraphs, realClassO, realSubO, oj);
        });
        auto t = std::async(std::launch::async, [&] {
            side(&base, theirs, theirsClasses, theirsSubsystems, theirsGraphs, realClassT, realSubT, tj);
        });
        o.get();
        t.get();
    }
    NameMap none1, none2;
    side(nullptr, base, none1, none2, noGraphs, realClassB, realSubB, bj);

    ordered_json merged;
    merged["format"] = oj["format"];
    merged["formatVersion"] = oj["formatVersion"];
    merged["settings"] = m.MergeRecord("settings", &bj["settings"], oj["settings"], tj["settings"]);
    merged["subsystems"] = m.MergeRecords("subsystem", bj["subsystems"], oj["subsystems"], tj["subsystems"], "name");
    merged["classes"] = m.MergeRecords("class", bj["classes"], oj["classes"], tj["classes"], "name");
    merged["responsibilities"] = m.MergeRecords("responsibility", bj["responsibilities"], oj["responsibilities"],
                                                tj["responsibilities"], "id");
    merged["contracts"] = m.MergeRecords("contract", bj["contracts"], oj["contracts"], tj["contracts"], "id");
    merged["graphs"] = m.MergeRecords("graph", bj["graphs"], oj["graphs"], tj["graphs"], "id");

    try {
        NameMap realClass, realSubsystem;
        for (auto* list : {&merged["classes"], &merged["subsystems"]}) {
            NameMap& real = list == &merged["classes"] ? realClass : realSubsystem;
            for (auto& rec : *list) {
                real[TextFromUtf8(rec["name"].get<std::string>())] = TextFromUtf8(rec["realName"].get<std::string>());
                rec.erase("realName");
            }
        }
        TDesign d = DesignFromJson(merged);
        RenameRecords(d, realClass, realSubsystem);
        AssignIds(d);
        BuildDesign(d, result);
    } catch (const CTextError& e) {
        m.conflicts.push_back({"the merged design", "", "", "kept as it was", Shown(e.what())});
        BuildDesign(oursAsIs, result);
    }
    return m.conflicts;
}

}  // namespace tavx
