/*
 * Merges two changed copies of a design, ours and theirs, against the base they came from. Match
 * first pairs each side's records with the base's, so that a renamed record is still recognised.
 * ToIdentities then renames classes and subsystems to shared identities and remakes the ids, which
 * gives a record the same key in the three designs. MergeKind merges one kind of record at a time
 * and hands those both sides changed to CMerger as JSON. MergeDesigns finally turns identities
 * back into names and builds the result. Where the sides contradict each other ours stands, and
 * the clash is returned as a conflict.
 */
#include "exchange/design_merge.h"

#include <algorithm>
#include <future>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "exchange/design_text_json.h"
#include "exchange/key_renames.h"
#include "model/codepage.h"

namespace tavx {

namespace {

using nlohmann::ordered_json;
using NameMap = Renames;

// Identities of classes and subsystems while merging: "b" and the base
// design's name for a record the base has, "n" and its name for one a side
// added. The separator cannot be typed into a name field.
constexpr char kSep = '\x1F';
// A class "Order" in the base becomes "b", the separator, then "Order". A side that renamed it to
// "Purchase" gets the same token, because the base name goes in and not the side's own.
Key BaseToken(const Key& name) { return std::string("b") + kSep + name; }
// Two sides that each add a class of the same name get equal tokens here, so their additions meet
// as one record and are merged without a base.
Key NewToken(const Key& name) { return std::string("n") + kSep + name; }

// Every class and subsystem name and reference through the two maps.
void RenameRecords(TDesign& d, const NameMap& cls, const NameMap& sub)
{
    // Names and the references to them have to go through the maps together. A reference left
    // under its old name would no longer point at its record, and it would make records look
    // changed when they are compared.
    for (TSubsystem& s : d.subsystems) {
        Rename(s.name, sub);
        Rename(s.parent, sub);
        Rename(s.subsystems, sub);
        Rename(s.classes, cls);
    }
    for (TClass& c : d.classes) {
        Rename(c.name, cls);
        Rename(c.subsystem, sub);
        Rename(c.superclasses, cls);
        Rename(c.subclasses, cls);
    }
    for (TResponsibility& r : d.responsibilities) {
        Rename(r.cls, cls);
        for (TCollaboration& c : r.collaborations)
            Rename(c.server, cls);
        for (TProtocol& p : r.protocols) {
            if (p.returnType)
                Rename(*p.returnType, cls);
            for (TType& t : p.parameters)
                Rename(t, cls);
        }
        for (TAttribute& a : r.attributes)
            Rename(a.type, cls);
    }
    for (TContract& k : d.contracts)
        Rename(k.cls, cls);
    for (TGraph& g : d.graphs) {
        Rename(g.root, cls);
        Rename(g.subsystem, sub);
    }
}

// Pairs the records of `side` left without a namesake in `base` with the
// unmatched records of `base` they agree with most. `score` > 0 marks a
// likely pair; the best pairs are taken first, each record once.
template <class T, class Score>
void PairUnmatched(const std::vector<T>& base, const std::vector<T>& side, NameMap& sideToBase, Score score)
{
    // Base names already matched, by their own name or in an earlier step, are out of the running,
    // so no base record can be given to two side records.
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
    // Scoring costs one call for each combination, so it is skipped above a million: 1000 by 1000
    // is still scored, 1001 by 1000 is not. The records then stay unmatched and are merged as
    // deletions and additions.
    if (ub.empty() || us.empty() || ub.size() * us.size() > 1000000)
        return;
    struct Pair {
        int score;
        size_t b, s;
    };
    // Scores are all worked out before sideToBase is changed. The score functions may therefore
    // read that same map, and they see the matches as they stood on entry, whatever the order of
    // the records.
    std::vector<Pair> pairs;
    for (size_t i = 0; i < ub.size(); ++i)
        for (size_t j = 0; j < us.size(); ++j)
            if (int sc = score(*ub[i], *us[j]); sc > 0)
                pairs.push_back({sc, i, j});
    // The stable sort leaves equal scores in list order, base first and then side, so the same
    // designs give the same pairs on every run.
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
    // Walks both lists at once and steps past the smaller entry, which works only on sorted input.
    // Repeats count as often as both lists hold them: a, a, b against a, b, b gives 2.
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
    // A name without a match comes back unchanged, so a class new on the side keeps its own name
    // in comparisons with base names.
    auto it = m.find(k);
    return it == m.end() ? k : it->second;
}

// What a class is besides its name, to tell which unmatched class of the
// other design it was: every list sorted, names of the other design mapped
// to the base's where they are matched.
struct ClassTraits {
    // Responsibility and contract names are stored as they are, since they are matched later and
    // within their class. Only class and subsystem names go through the maps.
    std::vector<std::string> responsibilities, contracts, superclasses, subclasses;
    Key subsystem;
};

std::unordered_map<Key, ClassTraits> Traits(const TDesign& d, const NameMap& classes, const NameMap& subsystems)
{
    std::unordered_map<Key, ClassTraits> m;
    m.reserve(d.classes.size());
    for (const TClass& c : d.classes) {
        // The entry is keyed by the name in this design, not by the mapped one, because the
        // scoring looks a side's class up by its own name.
        ClassTraits& t = m[c.name];
        for (const Key& k : c.superclasses)
            t.superclasses.push_back(Mapped(k, classes));
        for (const Key& k : c.subclasses)
            t.subclasses.push_back(Mapped(k, classes));
        t.subsystem = Mapped(c.subsystem, subsystems);
    }
    // A responsibility without a class tells nothing about any class and is left out.
    for (const TResponsibility& r : d.responsibilities)
        if (r.cls)
            m[*r.cls].responsibilities.push_back(r.name);
    for (const TContract& k : d.contracts)
        m[k.cls].contracts.push_back(k.name);
    // Common needs sorted lists, and sorting also keeps a mere change of order in a design from
    // lowering the score.
    for (auto& [name, t] : m)
        for (auto* v : {&t.responsibilities, &t.contracts, &t.superclasses, &t.subclasses})
            std::sort(v->begin(), v->end());
    return m;
}

void MatchGraphs(const TDesign& base, const TDesign& side, const NameMap& classes, const NameMap& subsystems,
                 NameMap& graphs)
{
    // A title found in both designs counts as the same graph. Only titles missing from the other
    // design are candidates for a retitling.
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
        // The first free base graph with the same root and subsystem is taken. If the base has "A"
        // and the side "B", both rooted at the same class in the same subsystem, graphs gets B to
        // A. `taken` keeps a second retitled graph from getting A as well.
        for (const TGraph& b : base.graphs)
            if (!sideTitles.count(b.title) && !taken.count(b.title) && b.root == root && b.subsystem == sub) {
                graphs[g.title] = b.title;
                taken.insert(b.title);
                break;
            }
    }
}

// Records named within their class (responsibilities, contracts) renamed on
// one side: among the names a class has lost and gained there (each name
// once in the class), the pair that agrees most. `renamed` gets the side
// record's position and the base name its id is then made from.
template <class T, class ClassOf, class Score>
void MatchInClass(const std::vector<T>& base, const std::vector<T>& side, const NameMap& classes, ClassOf classOf,
                  Score score, std::unordered_map<size_t, std::string>& renamed)
{
    // `count` tells whether a name is unique within its class, and `records` keeps the positions
    // in list order so that ties are settled the same way each time.
    struct Names {
        std::unordered_map<std::string, int> count;
        std::vector<size_t> records;
    };
    std::unordered_map<Key, Names> baseBy, sideBy;
    for (size_t i = 0; i < base.size(); ++i) {
        Names& n = baseBy[classOf(base[i])];
        ++n.count[base[i].name];
        n.records.push_back(i);
    }
    for (size_t i = 0; i < side.size(); ++i) {
        // The side's class is put under its base name, so the records of a renamed class are still
        // compared with those of the class it was. The class matching must therefore be finished
        // before this runs.
        Names& n = sideBy[Mapped(classOf(side[i]), classes)];
        ++n.count[side[i].name];
        n.records.push_back(i);
    }
    // Classes that one of the two designs lacks are passed over, as they have no counterpart to
    // compare with.
    for (auto& [cls, sn] : sideBy) {
        auto bi = baseBy.find(cls);
        if (bi == baseBy.end())
            continue;
        Names& bn = bi->second;
        std::vector<size_t> gone, added;
        // A name that occurs twice in the class is left out, since it could not be told which of
        // the two records was renamed.
        for (size_t i : bn.records)
            if (bn.count[base[i].name] == 1 && !sn.count.count(base[i].name))
                gone.push_back(i);
        for (size_t i : sn.records)
            if (sn.count[side[i].name] == 1 && !bn.count.count(side[i].name))
                added.push_back(i);
        // The limit holds for one class, at 10000 combinations. Beyond it the renames in that
        // class are not looked for, and the other classes go on as usual.
        if (gone.empty() || added.empty() || gone.size() * added.size() > 10000)
            continue;
        // With a single name lost and a single one gained, the 2 points added below reach the
        // threshold by themselves. "pays" turned into "settles" is then a rename even if nothing
        // else agrees, while with two names lost the records must agree in something.
        const bool oneEach = gone.size() == 1 && added.size() == 1;
        struct Pair {
            int score;
            size_t b, s;
        };
        std::vector<Pair> pairs;
        for (size_t b : gone)
            for (size_t a : added)
                if (int sc = score(base[b], side[a]) + (oneEach ? 2 : 0); sc >= 2)
                    pairs.push_back({sc, b, a});
        std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.score > y.score; });
        std::unordered_set<size_t> bUsed, sUsed;
        for (const Pair& p : pairs)
            if (!bUsed.count(p.b) && !sUsed.count(p.s)) {
                bUsed.insert(p.b);
                sUsed.insert(p.s);
                // Keyed by position and not by name, because the same responsibility or contract
                // name may occur in several classes.
                renamed[p.s] = base[p.b].name;
            }
    }
}

// Side name to base name for the classes and subsystems of `side`, and side
// title to base title for graphs retitled there (the same root in the same
// subsystem).
struct Renamed {
    // The positions refer to the side's lists as Match saw them, so those lists must not be
    // reordered before ToIdentities has used them.
    std::unordered_map<size_t, std::string> responsibilities, contracts;  // by position in the side's list
};

void MatchRecordsInClasses(const TDesign& base, const TDesign& side, const NameMap& classes, Renamed& renamed)
{
    // Names are compared in list order, so protocols that were merely reordered do not count as
    // equal.
    auto text = [](const auto& v) {
        std::vector<std::string> names;
        for (const auto& x : v)
            names.push_back(x.name);
        return names;
    };
    // Responsibilities without a class share one default key and are matched among themselves.
    MatchInClass(
        base.responsibilities, side.responsibilities, classes,
        [](const TResponsibility& r) { return r.cls ? *r.cls : Key(); },
        [&](const TResponsibility& b, const TResponsibility& s) {
            // Two empty descriptions or lists say nothing about kinship and give no points. An
            // equal description gives 3 and each equal list 2, so any one of them is enough for
            // the threshold of 2 in MatchInClass.
            int score = 0;
            if (!b.description.empty() && b.description == s.description)
                score += 3;
            if (!b.protocols.empty() && text(b.protocols) == text(s.protocols))
                score += 2;
            if (!b.attributes.empty() && text(b.attributes) == text(s.attributes))
                score += 2;
            if (!b.collaborations.empty() && b.collaborations.size() == s.collaborations.size()) {
                // Servers are compared pairwise in order, with the side's names mapped to the
                // base's, so a collaboration with a renamed class still agrees.
                bool servers = true;
                for (size_t i = 0; i < b.collaborations.size(); ++i)
                    servers = servers && b.collaborations[i].server == Mapped(s.collaborations[i].server, classes);
                score += servers ? 2 : 0;
            }
            return score;
        },
        renamed.responsibilities);
    MatchInClass(
        base.contracts, side.contracts, classes, [](const TContract& k) { return k.cls; },
        [&](const TContract& b, const TContract& s) {
            // A contract has just its description to go by. Without an equal one it can be paired
            // only by the bonus for one lost and one gained name.
            return !b.description.empty() && b.description == s.description ? 3 : 0;
        },
        renamed.contracts);
}

void Match(const TDesign& base, const TDesign& side, NameMap& classes, NameMap& subsystems, NameMap& graphs,
           Renamed& renamed)
{
    std::unordered_set<Key> baseClasses, baseSubsystems;
    for (const TClass& c : base.classes)
        baseClasses.insert(c.name);
    for (const TSubsystem& s : base.subsystems)
        baseSubsystems.insert(s.name);
    // An equal name settles the match before anything is scored, so a class that kept its name is
    // never taken for a renamed one, however much else in it changed.
    for (const TClass& c : side.classes)
        if (baseClasses.count(c.name))
            classes[c.name] = c.name;
    for (const TSubsystem& s : side.subsystems)
        if (baseSubsystems.count(s.name))
            subsystems[s.name] = s.name;
    // The maps hold the names found in both designs. With 5 classes on each side and one of them
    // renamed, classes has 4 entries and the scoring below is needed.
    if (classes.size() == base.classes.size() && classes.size() == side.classes.size() &&
        subsystems.size() == base.subsystems.size() && subsystems.size() == side.subsystems.size()) {
        // No class or subsystem renamed, added or deleted.
        MatchGraphs(base, side, classes, subsystems, graphs);
        MatchRecordsInClasses(base, side, classes, renamed);
        return;
    }

    // Subsystems are paired before classes, since a class's subsystem is part of its score. At
    // this point `classes` holds only matches by equal name, and those are what the shared classes
    // are counted by.
    PairUnmatched(base.subsystems, side.subsystems, subsystems, [&](const TSubsystem& b, const TSubsystem& s) {
        // A subsystem without a parent is not paired with one of another name.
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
        // The same parent only strengthens a likeness found otherwise. Alone it would pair any two
        // subsystems lying side by side. A parent renamed as well gives no point, as it is not in
        // the map yet.
        if (score > 0 && Mapped(*s.parent, subsystems) == *b.parent)
            score += 1;
        return score;
    });

    // The base's names are the measure, so its traits are taken with empty maps.
    const auto baseTraits = Traits(base, {}, {});
    // Taken after the subsystems were paired, so a class in a renamed subsystem shows the base
    // name of that subsystem and can still count as being in the same place.
    const auto sideTraits = Traits(side, classes, subsystems);
    // Unmatched classes per subsystem, for the one-each rule below.
    std::unordered_map<Key, int> baseLeft, sideLeft;
    {
        // Counted before PairUnmatched adds to `classes`. The one-each rule depends on the numbers
        // left over after matching by name.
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
        // An equal description gives 3, a shared responsibility or contract name 2, a shared
        // superclass or subclass 1. The same description and two shared responsibilities make 3 +
        // 4 = 7.
        int score = 0;
        if (!b.description.empty() && b.description == s.description)
            score += 3;
        score += 2 * int(Common(bt.responsibilities, st.responsibilities) + Common(bt.contracts, st.contracts));
        score += int(Common(bt.superclasses, st.superclasses) + Common(bt.subclasses, st.subclasses));
        // A class renamed and nothing else: the only one gone and the only
        // one new in its subsystem.
        if (st.subsystem == bt.subsystem && baseLeft[bt.subsystem] == 1 && sideLeft[st.subsystem] == 1)
            score += 2;
        // One shared superclass alone makes 1 and is refused, since siblings commonly have that
        // much in common.
        return score >= 2 ? score : 0;
    });
    // Graphs and the records within classes are compared by base names, so they have to wait until
    // the class and subsystem maps are complete.
    MatchGraphs(base, side, classes, subsystems, graphs);
    MatchRecordsInClasses(base, side, classes, renamed);
}

// The design with classes and subsystems named by identity and the ids made
// again from those; `real` gets each identity's name in this design.
TDesign ToIdentities(TDesign d, const NameMap& classes, const NameMap& subsystems, const NameMap& graphs,
                     const Renamed& renamed, bool isBase, NameMap& realClass, NameMap& realSubsystem)
{
    // `cls` and `sub` lead from names to tokens, and the `real` maps lead back. When base "Order"
    // is "Purchase" here, both designs use the token made from "Order", but this design's `real`
    // map gives "Purchase".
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
    // Has to come before AssignIds, so that the ids are made from identities and agree between the
    // designs whatever a class is called in them.
    RenameRecords(d, cls, sub);
    // A retitled graph takes the id of its base title.
    std::vector<std::pair<TGraph*, std::string>> titles;
    // The base title is only lent while the ids are made. The pointers and positions remembered
    // here rely on AssignIds leaving the lists in place.
    for (TGraph& g : d.graphs) {
        auto it = graphs.find(g.title);
        if (it != graphs.end()) {
            titles.push_back({&g, g.title});
            g.title = it->second;
        }
    }
    // So do renamed responsibilities and contracts.
    std::vector<std::pair<size_t, std::string>> respNames, contractNames;
    // std::exchange puts the base name in and returns the side's own name, which is kept for
    // putting back.
    for (auto& [i, name] : renamed.responsibilities)
        respNames.push_back({i, std::exchange(d.responsibilities[i].name, name)});
    for (auto& [i, name] : renamed.contracts)
        contractNames.push_back({i, std::exchange(d.contracts[i].name, name)});
    AssignIds(d);
    // With the own titles and names back under the base's ids, a rename shows up as an ordinary
    // changed field when the records are compared.
    for (auto& [g, title] : titles)
        g->title = title;
    for (auto& [i, name] : respNames)
        d.responsibilities[i].name = name;
    for (auto& [i, name] : contractNames)
        d.contracts[i].name = name;
    return d;
}

// For messages: identities shown as the names they stand for.
std::string Shown(std::string s)
{
    for (const char* token : {"b\\u001f", "n\\u001f"})
        for (size_t at; (at = s.find(token)) != std::string::npos;)
            s.erase(at, 7);
    // Text that did not come from a JSON dump holds the separator itself. It is removed with the
    // letter before it, or alone when it stands at the very start.
    for (size_t at; (at = s.find(kSep)) != std::string::npos;)
        s.erase(at > 0 ? at - 1 : at, at > 0 ? 2 : 1);
    return s;
}

// A null pointer means the field is absent. A string is shown in its JSON quotes, so the marker
// for a deleted record appears quoted as well.
std::string Value(const ordered_json* v) { return v ? Shown(v->dump()) : "(none)"; }

// Three-way merge of a list of keys: ours' order, less what theirs removed,
// plus what theirs added after the entry it follows there (and after what
// ours added at that place). `keep` are
// entries that stay even when theirs removed them.
std::vector<std::string> MergeList(const std::vector<std::string>& b, const std::vector<std::string>& o,
                                   const std::vector<std::string>& t,
                                   const std::unordered_set<std::string>* keep = nullptr)
{
    // If theirs changed nothing, it removed nothing either, so `keep` does not matter here.
    if (o == t || t == b)
        return o;
    // Theirs' order is adopted whole only here. Callers that pass `keep`, even an empty one, go
    // through the steps below and keep ours' order.
    if (o == b && !keep)
        return t;
    // Example: base A B C, ours A X B C, theirs A Y C. B goes because theirs removed it, which
    // leaves A X C. Y follows A in theirs, steps past ours' own X and gives A X Y C.
    std::unordered_set<std::string> inB(b.begin(), b.end()), inT(t.begin(), t.end());
    std::vector<std::string> r;
    for (const std::string& k : o)
        if (!inB.count(k) || inT.count(k) || (keep && keep->count(k)))
            r.push_back(k);
    std::unordered_set<std::string> inR(r.begin(), r.end());
    for (size_t i = 0; i < t.size(); ++i) {
        const std::string& k = t[i];
        // An entry the base had is either in place already or was removed by ours, and that
        // removal stands. The second test keeps an addition of both sides from appearing twice.
        if (inB.count(k) || inR.count(k))
            continue;
        size_t at = 0;
        // Looks back through theirs for the nearest earlier entry that is in the result. An
        // addition just placed counts too, so a run of them keeps its order. If none is found,
        // `at` stays 0 and the entry goes to the front.
        for (size_t j = i; j-- > 0;) {
            auto it = std::find(r.begin(), r.end(), t[j]);
            if (it != r.end()) {
                at = size_t(it - r.begin()) + 1;
                break;
            }
        }
        // After ours' own additions there, so each side's stay together.
        while (at < r.size() && !inB.count(r[at]) && !inT.count(r[at]))
            ++at;
        r.insert(r.begin() + std::ptrdiff_t(at), k);
        inR.insert(k);
    }
    return r;
}

std::vector<std::string> Strings(const ordered_json& a)
{
    std::vector<std::string> v;
    v.reserve(a.size());
    // Callers check with IsKeyList first, as get<std::string> throws on an element that is not a
    // string.
    for (const auto& e : a)
        v.push_back(e.get<std::string>());
    return v;
}

bool IsKeyList(const ordered_json& v)
{
    if (!v.is_array())
        return false;
    // An empty array passes, so a list emptied on one side can still be merged entry by entry.
    for (const auto& e : v)
        if (!e.is_string())
            return false;
    return true;
}

// Gathers the conflicts of the whole merge. One object serves every kind of record, so they come
// out in the order the kinds are merged.
class CMerger {
public:
    std::vector<CMergeConflict> conflicts;
    NameMap realBase, realOurs, realTheirs;  // class or subsystem identity to its name

    void Conflict(const std::string& record, const std::string& key, const ordered_json* b, const ordered_json* o,
                  const ordered_json* t)
    {
        // The values are turned into text at once, so callers may move them away afterwards, but
        // must not do so before the call.
        conflicts.push_back({record, key == "realName" ? "name" : key, Value(b), Value(o), Value(t)});
    }

    // Field by field; `b` null for a record both sides added.
    // Takes the values of `o` and `t` (they are used up).
    ordered_json MergeRecord(const std::string& label, const ordered_json* b, ordered_json& o, ordered_json& t)
    {
        // These three tests settle a record that only one side changed, or both changed alike,
        // without looking at its fields. `label` is not used in these cases and may be empty.
        if (o == t)
            return std::move(o);
        if (b && *b == o)
            return std::move(t);
        if (b && *b == t)
            return std::move(o);
        ordered_json r = ordered_json::object();
        // The fields and their order follow ours. With base 1, ours 2 and theirs 1 a field becomes
        // 2; with ours 1 and theirs 2 it also becomes 2; with 2 and 3 it is a conflict and stays
        // 2.
        for (auto it = o.begin(); it != o.end(); ++it) {
            const std::string& key = it.key();
            ordered_json& ov = it.value();
            auto ti = t.find(key);
            ordered_json* tv = ti == t.end() ? nullptr : &*ti;
            const ordered_json* bv = nullptr;
            if (b) {
                auto bi = b->find(key);
                if (bi != b->end())
                    bv = &*bi;
            }
            if (!tv) {
                r[key] = std::move(ov);
            } else if (ov == *tv) {
                r[key] = std::move(ov);
            } else if (bv && *bv == ov) {
                r[key] = std::move(*tv);
            } else if (bv && *bv == *tv) {
                r[key] = std::move(ov);
            } else if (bv && key == "collaborations" && ov.is_array() &&
                       !(IsKeyList(ov) && IsKeyList(*tv) && IsKeyList(*bv))) {
                // Collaborations that are records are matched by id, so the sides can change
                // different ones without a conflict.
                r[key] = MergeRecords(label + " collaboration", *bv, ov, *tv, "id");
            } else if (bv && key != "description" && IsKeyList(ov) && IsKeyList(*tv) && IsKeyList(*bv)) {
                // Lists of strings are merged entry by entry, so additions from both sides
                // survive. A description is kept out of this: mixing lines of two texts could give
                // one that nobody wrote, so it goes on to the conflict.
                r[key] = MergeList(Strings(*bv), Strings(ov), Strings(*tv));
            } else if (ov.is_object() && tv->is_object() && (!bv || bv->is_object())) {
                // Nested objects are merged field by field in turn, also without a base value, so
                // only the inner fields that differ become conflicts.
                r[key] = MergeRecord(label + " " + key, bv, ov, *tv);
            } else {
                // Reported before the move below, which leaves `ov` without its value.
                Conflict(label, key, bv, &ov, tv);
                r[key] = std::move(ov);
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
    // Takes the records of `o` and `t` (they are used up).
    ordered_json MergeRecords(const std::string& kind, const ordered_json& b, ordered_json& o, ordered_json& t,
                              const char* keyField)
    {
        auto index = [&](auto& list, std::vector<std::string>& order) {
            // The maps point into the arrays, so elements may be moved from but the arrays must
            // not grow or shrink. The element type follows the list: pointers to const for the
            // base, to changeable records for the sides.
            std::unordered_map<std::string, decltype(&list[0])> m;
            m.reserve(list.size());
            for (auto& rec : list) {
                std::string k = rec[keyField].template get<std::string>();
                order.push_back(k);
                m.emplace(std::move(k), &rec);
            }
            return m;
        };
        std::vector<std::string> bo, oo, to;
        auto bm = index(b, bo);
        auto om = index(o, oo);
        auto tm = index(t, to);
        auto find = [](const auto& m, const std::string& k) -> decltype(m.begin()->second) {
            auto it = m.find(k);
            return it == m.end() ? nullptr : it->second;
        };
        std::unordered_set<std::string> keep;
        std::unordered_map<std::string, ordered_json> merged;
        merged.reserve(oo.size() + to.size());
        for (const std::string& k : oo) {
            const ordered_json* bv = find(bm, k);
            ordered_json *tv = find(tm, k), &ov = *om.at(k);
            if (tv) {
                // Equal records cannot cause a conflict, so making their label is saved.
                std::string label = ov == *tv ? std::string() : Label(kind.c_str(), k, &ov, tv, bv);
                merged.emplace(k, MergeRecord(label, bv, ov, *tv));
            } else if (!bv) {
                merged.emplace(k, std::move(ov));  // added by ours
            } else if (*bv != ov) {
                // Theirs deleted what ours changed: ours is kept.
                ordered_json deleted = "(deleted)";
                Conflict(Label(kind.c_str(), k, &ov, tv, bv), "", bv, &ov, &deleted);
                merged.emplace(k, std::move(ov));
                // MergeList would otherwise drop the record, since the base has it and theirs does
                // not.
                keep.insert(k);
            }
        }
        for (const std::string& k : to) {
            if (om.count(k))
                continue;
            // The record is missing in ours. If theirs left it as in the base, the deletion passes
            // silently; if theirs changed it, the conflict is reported and the deletion still
            // stands, because nothing is put into `merged`.
            const ordered_json* bv = find(bm, k);
            ordered_json& tv = *tm.at(k);
            if (!bv) {
                merged.emplace(k, std::move(tv));  // added by theirs
            } else if (*bv != tv) {
                ordered_json deleted = "(deleted)";
                Conflict(Label(kind.c_str(), k, nullptr, &tv, bv), "", bv, &deleted, &tv);
            }
        }
        ordered_json out = ordered_json::array();
        // MergeList decides the order and `merged` holds the contents.
        for (const std::string& k : MergeList(bo, oo, to, &keep)) {
            auto it = merged.find(k);
            if (it != merged.end())
                out.push_back(std::move(it->second));
        }
        return out;
    }
};

// One record of a kind as the text's JSON and back, through a design that
// holds only it: used for the few records both sides changed.
template <class T>
struct Kind;
// Ties a record type to its list in TDesign and to the key of that list in the JSON. The two must
// name the same list, as RecordJson fills the one and reads element 0 of the other.
#define TAV_MERGE_KIND(T, member, list)                                              \
    template <>                                                                     \
    struct Kind<T> {                                                                \
        static std::vector<T>& Of(TDesign& d) { return d.member; }                  \
        static constexpr const char* kList = list;                                  \
    };
TAV_MERGE_KIND(TSubsystem, subsystems, "subsystems")
TAV_MERGE_KIND(TClass, classes, "classes")
TAV_MERGE_KIND(TResponsibility, responsibilities, "responsibilities")
TAV_MERGE_KIND(TContract, contracts, "contracts")
TAV_MERGE_KIND(TGraph, graphs, "graphs")
#undef TAV_MERGE_KIND

template <class T>
ordered_json RecordJson(const T& r)
{
    TDesign d;
    Kind<T>::Of(d).push_back(r);
    return std::move(DesignToJson(d)[Kind<T>::kList][0]);
}

template <class T>
T RecordFromJson(ordered_json r)
{
    // The JSON of an empty design supplies everything around the record that DesignFromJson reads.
    TDesign d;
    ordered_json j = DesignToJson(d);
    j[Kind<T>::kList].push_back(std::move(r));
    // The temporary design lives until the end of this statement, so the record is moved out
    // before the design is destroyed.
    return std::move(Kind<T>::Of(*std::make_unique<TDesign>(DesignFromJson(j)))[0]);
}

// After ToIdentities the name of a class or subsystem is its token, and the ids of the other kinds
// were made from tokens. Used on designs that have not been through it, these keys would not agree
// between the sides.
const Key& KeyOf(const TSubsystem& r) { return r.name; }
const Key& KeyOf(const TClass& r) { return r.name; }
const Key& KeyOf(const TResponsibility& r) { return r.id; }
const Key& KeyOf(const TContract& r) { return r.id; }
const Key& KeyOf(const TGraph& r) { return r.id; }

// The three sides of one kind of record, merged: records unchanged on one
// side, or changed alike on both, are taken whole; only those both sides
// changed are merged field by field as JSON. Classes and subsystems carry
// their name in each design (`real*`, identities to names) beside the
// identity they are keyed by, so a rename is the change of one field;
// `mergedReal` gets the merged names.
template <class T>
std::vector<T> MergeKind(CMerger& m, const char* kind, std::vector<T>& b, std::vector<T>& o, std::vector<T>& t,
                         const NameMap* realB, const NameMap* realO, const NameMap* realT, NameMap* mergedReal)
{
    auto index = [](std::vector<T>& v, std::vector<std::string>& order) {
        std::unordered_map<std::string, T*> map;
        map.reserve(v.size());
        order.reserve(v.size());
        for (T& r : v) {
            order.push_back(KeyOf(r));
            map.emplace(KeyOf(r), &r);
        }
        return map;
    };
    std::vector<std::string> bo, oo, to;
    auto bm = index(b, bo), om = index(o, oo), tm = index(t, to);
    auto find = [](const std::unordered_map<std::string, T*>& map, const std::string& k) -> T* {
        auto it = map.find(k);
        return it == map.end() ? nullptr : it->second;
    };
    // Kinds without name maps give an empty string for every record, so the name comparison in
    // `same` has no effect on them.
    auto real = [](const NameMap* names, const std::string& k) -> std::string {
        if (!names)
            return std::string();
        auto it = names->find(k);
        return it == names->end() ? k : it->second;
    };
    // Equal as records and, for classes and subsystems, by name.
    auto same = [&](const T* x, const NameMap* rx, const T* y, const NameMap* ry) {
        // The record itself holds just the token, so a class renamed and otherwise untouched
        // equals its base record. Only the real names show the change. Classes that refer to it
        // hold the token too and do not count as changed.
        return *x == *y && real(rx, KeyOf(*x)) == real(ry, KeyOf(*y));
    };
    auto json = [&](const T& r, const NameMap* names) {
        // The name goes in as a field of its own, so MergeRecord can take a rename from one side
        // and, say, a new description from the other. It is converted because JSON text has to be
        // UTF-8.
        ordered_json j = RecordJson(r);
        if (names)
            j["realName"] = Cp1252ToUtf8(real(names, KeyOf(r)));
        return j;
    };
    auto label = [&](const std::string& k) {
        // Ours' name is preferred, then the base's, then theirs', so a record deleted in ours is
        // still reported under a name the user knows.
        std::string name = realO && realO->count(k) ? real(realO, k) : realB && realB->count(k) ? real(realB, k)
                           : realT ? real(realT, k) : k;
        return std::string(kind) + " \"" + Shown(Cp1252ToUtf8(name)) + "\"";
    };
    auto take = [&](T* r, const NameMap* names, std::unordered_map<std::string, T>& out) {
        // Both the name and the key are read before the record is moved, since KeyOf returns a
        // reference into it.
        if (mergedReal)
            (*mergedReal)[KeyOf(*r)] = real(names, KeyOf(*r));
        Key k = KeyOf(*r);
        out.emplace(std::move(k), std::move(*r));
    };

    std::unordered_set<std::string> keep;
    std::unordered_map<std::string, T> merged;
    merged.reserve(oo.size() + to.size());
    for (const std::string& k : oo) {
        T* bv = find(bm, k);
        T* tv = find(tm, k);
        T* ov = om.at(k);
        if (tv) {
            // Ours is also right when theirs equals the base, as then only ours can have changed.
            if (same(ov, realO, tv, realT) || (bv && same(bv, realB, tv, realT))) {
                take(ov, realO, merged);
            } else if (bv && same(bv, realB, ov, realO)) {
                take(tv, realT, merged);
            } else {
                // Without a base record both sides added it under the same key. The null pointer
                // passed on then makes differing plain fields conflicts, as there is no telling
                // which side changed them.
                ordered_json bj = bv ? json(*bv, realB) : ordered_json();
                ordered_json oj = json(*ov, realO), tj = json(*tv, realT);
                ordered_json r = m.MergeRecord(label(k), bv ? &bj : nullptr, oj, tj);
                // realName was added by the `json` step and is no part of the record, so it is
                // taken out again before the record is read back.
                if (mergedReal) {
                    (*mergedReal)[k] = TextFromUtf8(r["realName"].get<std::string>());
                    r.erase("realName");
                }
                merged.emplace(k, RecordFromJson<T>(std::move(r)));
            }
        } else if (!bv) {
            take(ov, realO, merged);  // added by ours
        } else if (!same(bv, realB, ov, realO)) {
            // Theirs deleted what ours changed: ours is kept.
            ordered_json bj = json(*bv, realB), oj = json(*ov, realO), deleted = "(deleted)";
            m.Conflict(label(k), "", &bj, &oj, &deleted);
            take(ov, realO, merged);
            // Without this MergeList would leave the key out, and the record kept in `merged`
            // would be lost.
            keep.insert(k);
        }
    }
    for (const std::string& k : to) {
        if (om.count(k))
            continue;
        T* bv = find(bm, k);
        T* tv = tm.at(k);
        if (!bv) {
            take(tv, realT, merged);  // added by theirs
        } else if (!same(bv, realB, tv, realT)) {
            // Ours deleted what theirs changed. The conflict is reported, but the record is not
            // put into `merged`, so the deletion stands.
            ordered_json bj = json(*bv, realB), tj = json(*tv, realT), deleted = "(deleted)";
            m.Conflict(label(k), "", &bj, &deleted, &tj);
        }
    }
    std::vector<T> out;
    out.reserve(merged.size());
    // Only this list decides what goes out and in which order.
    for (const std::string& k : MergeList(bo, oo, to, &keep)) {
        auto it = merged.find(k);
        if (it != merged.end())
            out.push_back(std::move(it->second));
    }
    return out;
}

}  // namespace

// The designs are taken by value because their records are moved into the merge.
std::vector<CMergeConflict> MergeDesigns(TDesign base, TDesign ours, TDesign theirs, CTavDoc& result)
{
    CMerger m;
    NameMap oursClasses, oursSubsystems, theirsClasses, theirsSubsystems, oursGraphs, theirsGraphs;
    Renamed oursRenamed, theirsRenamed;
    NameMap realClassB, realSubB, realClassO, realSubO, realClassT, realSubT;
    // Ours as it is, for a merge whose records do not make a design.
    const TDesign oursAsIs = ours;
    {
        // Both calls only read `base` and `ours` or `theirs`, and each writes to maps of its own,
        // so they need no lock.
        auto o = std::async(std::launch::async,
                            [&] { Match(base, ours, oursClasses, oursSubsystems, oursGraphs, oursRenamed); });
        Match(base, theirs, theirsClasses, theirsSubsystems, theirsGraphs, theirsRenamed);
        // Waits for the other thread and passes on an exception thrown there. The maps must be
        // complete before the next step.
        o.get();
    }
    // The three designs are made ready each on a thread of its own.
    {
        // The base needs no matches: with isBase set, its tokens are made from its own names.
        NameMap none;
        auto o = std::async(std::launch::async, [&] {
            ours = ToIdentities(std::move(ours), oursClasses, oursSubsystems, oursGraphs, oursRenamed, false,
                                realClassO, realSubO);
        });
        auto t = std::async(std::launch::async, [&] {
            theirs = ToIdentities(std::move(theirs), theirsClasses, theirsSubsystems, theirsGraphs, theirsRenamed,
                                  false, realClassT, realSubT);
        });
        // `base` is changed only now, when both matchings, which compare it by real names, are
        // done.
        base = ToIdentities(std::move(base), none, none, none, Renamed(), true, realClassB, realSubB);
        o.get();
        t.get();
    }

    TDesign merged;
    NameMap realClass, realSubsystem;
    try {
        // The same rule as for records: ours is taken when the sides agree or theirs left the
        // settings alone.
        if (ours.settings == theirs.settings || base.settings == theirs.settings) {
            merged.settings = ours.settings;
        } else if (base.settings == ours.settings) {
            merged.settings = theirs.settings;
        } else {
            auto settingsJson = [](const TSettings& s) {
                TDesign d;
                d.settings = s;
                return std::move(DesignToJson(d)["settings"]);
            };
            ordered_json bj = settingsJson(base.settings), oj = settingsJson(ours.settings),
                         tj = settingsJson(theirs.settings);
            TDesign d;
            ordered_json j = DesignToJson(d);
            // The settings are merged field by field and put into the JSON of an empty design,
            // which can then be read back.
            j["settings"] = m.MergeRecord("settings", &bj, oj, tj);
            merged.settings = DesignFromJson(j).settings;
        }
        merged.subsystems = MergeKind(m, "subsystem", base.subsystems, ours.subsystems, theirs.subsystems,
                                      &realSubB, &realSubO, &realSubT, &realSubsystem);
        merged.classes =
            MergeKind(m, "class", base.classes, ours.classes, theirs.classes, &realClassB, &realClassO, &realClassT,
                      &realClass);
        // No name maps from here on: the name of a responsibility or contract and the title of a
        // graph are plain fields, so a rename already shows when the records are compared.
        merged.responsibilities = MergeKind<TResponsibility>(m, "responsibility", base.responsibilities,
                                                             ours.responsibilities, theirs.responsibilities, nullptr,
                                                             nullptr, nullptr, nullptr);
        merged.contracts = MergeKind<TContract>(m, "contract", base.contracts, ours.contracts, theirs.contracts,
                                                nullptr, nullptr, nullptr, nullptr);
        merged.graphs = MergeKind<TGraph>(m, "graph", base.graphs, ours.graphs, theirs.graphs, nullptr, nullptr,
                                          nullptr, nullptr);
        // Has to wait until every kind is merged, because responsibilities, contracts and graphs
        // also refer to classes by token. `realClass` and `realSubsystem` hold the names the merge
        // settled on.
        RenameRecords(merged, realClass, realSubsystem);
        // The ids were still made from tokens, so they are made again from the real names before
        // the design is built.
        AssignIds(merged);
        BuildDesign(merged, result);
    } catch (const CTextError& e) {
        // Conflicts found up to this point are still returned, with this one as the last. The
        // error text may quote identities, so it goes through Shown.
        m.conflicts.push_back({"the merged design", "", "", "kept as it was", Shown(e.what())});
        // Built from the copy, since `ours` has been renamed to tokens and partly moved from by
        // now.
        BuildDesign(oursAsIs, result);
    }
    return m.conflicts;
}

}  // namespace tavx
