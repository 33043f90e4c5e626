/*
 * Builds designs and byte images for the tests of the text form, and compares or validates the
 * texts made from them. A seed decides a generated document; its version 6 bytes can then be cut
 * and given an older version's settings, which needs the document and the bytes to belong
 * together. The line diff works on split lines with their trailing commas removed. The schema
 * check writes its texts to a temporary directory and leaves the judgement to a Python process.
 * Nothing is kept between calls except files on disk.
 */
#pragma once
// Designs for the text-form tests: generated ones with every record kind,
// old file versions of a design, a line diff, and the schema check.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "exchange/design_text.h"
#include "model/file_test_util.h"

namespace texttest {

// A design of `classes` classes made the way the dialogs make them, from a
// seed: subsystems, inheritance, contracts, responsibilities with
// collaborations, protocols and attributes, graphs, texts with line breaks
// and the code page's high characters, fonts and settings.
inline void GeneratedDesign(CTavDoc& doc, unsigned seed, size_t classes)
{
    doc.OnNewDocument();
    // The standard fixes the numbers mt19937 gives for a seed. Each pick uses up one number, so
    // adding or removing a pick changes everything generated after it.
    std::mt19937 rng(seed);
    // Answers an index from 0 to n - 1; n must not be 0, so a list that may be empty is tested
    // before a pick from it.
    auto pick = [&](size_t n) { return size_t(rng() % n); };
    CModelBuilder b(doc);
    // The top level is in the list from the start, so there is a parent to pick even for the first
    // subsystem. Parents come from those already made, which rules out a cycle.
    std::vector<CSubsystem*> subs{doc.GetTopLevel()};
    for (size_t i = 0; i < 1 + classes / 6; ++i)
        subs.push_back(b.Subsystem("Sub" + std::to_string(i), subs[pick(subs.size())],
                                   i % 2 ? "about\r\nit \xE9" : ""));
    std::vector<CClass*> cs;
    for (size_t i = 0; i < classes; ++i) {
        // The product scatters the names so that they aren't made in sorted order, and the index
        // at the end keeps them unique: 1 gives C919_1, 2 gives C838_2.
        std::string name = (i % 3 ? "C" : "K\xE4") + std::to_string(i * 7919 % 1000) + "_" + std::to_string(i);
        CClass* c = b.Class(name, subs[pick(subs.size())], i % 4 ? "" : "one\r\ntwo\r\n", i % 5 == 0);
        // The class joins `cs` only after this, so a superclass is an earlier class and
        // inheritance can't loop.
        if (!cs.empty() && i % 3)
            c->AddSuperclass(cs[pick(cs.size())]);
        cs.push_back(c);
    }
    std::vector<CContract*> ks;
    // Two contracts of three are called "serve", so equal names occur, possibly within one class.
    // The description has a line feed without a carriage return.
    for (size_t i = 0; i < classes / 2; ++i)
        ks.push_back(b.Contract(cs[pick(cs.size())], i % 3 ? "serve" : "k" + std::to_string(i), "d\nlone"));
    for (size_t i = 0; i < classes * 2; ++i) {
        // Every eleventh responsibility, at i = 10, 21 and so on, is made without a class, which
        // is why `c` is tested before its contracts are read.
        CClass* c = i % 11 == 10 ? nullptr : cs[pick(cs.size())];
        CContract* k = nullptr;
        if (c && !c->GetContracts().IsEmpty() && i % 2)
            k = c->GetContracts().GetAt(pick(c->GetContracts().GetCount()));
        CResponsibility* r = b.Responsibility(c, i % 4 ? "do " + std::to_string(i % 5) : "know\x80", k,
                                              i % 3 ? "" : "a\r\n\r\nb");
        std::vector<CCollaboration*> made;
        // Makes none, one or two collaborations. Counting down from 2, the first of a pair names
        // only the server class and the second its contract too.
        for (int n = int(pick(3)); n > 0 && !ks.empty(); --n) {
            CContract* kk = ks[pick(ks.size())];
            made.push_back(b.Collaboration(r, kk->GetClass(), n == 2 ? nullptr : kk));
        }
        if (i % 2) {
            auto* p = new CProtocol(r, "op" + std::to_string(i % 4), i % 4 ? "" : "x\r\ny");
            // One parameter of a builtin type and one of a class, so both forms of a type reach
            // the text.
            p->AddParameter(new CParameter(true, nullptr, int32_t(pick(9)), int32_t(pick(4))));
            p->AddParameter(new CParameter(false, cs[pick(cs.size())], 0, int32_t(pick(4))));
            if (i % 3)
                p->SetReturnType(new CParameter(false, cs[pick(cs.size())], 0, 1));
            // The protocol gets a random part of the collaborations of its own responsibility,
            // never of another.
            for (CCollaboration* c2 : made)
                if (pick(2))
                    p->AddCollaboration(c2);
        }
        if (i % 3 == 1)
            new CAttribute(r, i % 2, i % 2 ? nullptr : cs[pick(cs.size())], int32_t(pick(9)), int32_t(pick(4)),
                           "a" + std::to_string(i), i % 2 ? "" : "z");
    }
    // Runs at least once and picks a root from `cs`, so `classes` must be 1 or more. Twenty
    // classes give five graphs.
    for (size_t i = 0; i < classes / 5 + 1; ++i)
        b.Graph(cs[pick(cs.size())], i % 2 ? "Tree" : "G" + std::to_string(i), subs[pick(subs.size())]);
    for (CSubsystem* s : subs)
        s->SetExpanded(pick(2));
    CFontDesc f;
    f.SetFaceName(std::string(31, 'F'));
    f.height = -13;
    f.width = 7;
    f.escapement = 900;
    f.orientation = -900;
    f.weight = 700;
    f.italic = 1;
    f.underline = 255;
    f.strikeOut = 1;
    f.charSet = 238;
    f.outPrecision = 1;
    f.clipPrecision = 4;
    f.quality = 5;
    f.pitchAndFamily = 0x31;
    doc.SetCardFont(f, 95);
    // The other fields of `f` stay as set for the cards; the two fonts differ in face name and
    // size.
    f.SetFaceName("Caf\xE9");
    doc.SetGraphFont(f, 230);
    // Starts from the document's own options, so a field not set below keeps its value. Three
    // seeds in a row cover print sides 0, 1 and 2.
    CTavDoc::PrintOptions o = doc.GetPrintOptions();
    o.printSides = int32_t(seed % 3);
    o.printOrder = 1;
    o.dottedLines = 1;
    o.dividerPosition = 75;
    o.printAttributes = 1;
    o.cardSize = CARD_HALF_PAGE;
    o.lineHeight = 18;
    doc.SetPrintOptions(o);
}

// The same design as a file of an older version: the records are laid out
// alike in every version; the settings at the end lose what the version
// does not store.
inline Bytes AsVersion(const CTavDoc& doc, const Bytes& v6, unsigned version,
                       const std::array<std::string, 4>* spare = nullptr)
{
    // Five four-byte numbers, eight single bytes, a length byte and the name: a face name of 31
    // characters takes 60 bytes.
    auto fontSize = [](const CFontDesc& f) { return 20 + 8 + 1 + f.faceName.size(); };
    // The 16 bytes are the eight two-byte settings a version 6 file has before the card font; the
    // 2 are the graph font's size.
    size_t tail = 16 + fontSize(doc.GetCardFont()) + 2 + fontSize(doc.GetGraphFont());
    for (const std::string& s : doc.GetSpareTexts()) {
        // The count of one length byte per text holds only below 255.
        EXPECT_LT(s.size(), 255u);
        tail += 1 + s.size();
    }
    CBytes out;
    // Replaces the two-byte version number and keeps the records as they are. The tail was
    // measured from `doc`, so `v6` must be that same document's bytes or the cut falls in the
    // wrong place.
    out.W(uint16_t(version)).Raw(Bytes(v6.begin() + 2, v6.end() - std::ptrdiff_t(tail)));
    auto font = [&](const CFontDesc& f) {
        out.L(f.height).L(f.width).L(f.escapement).L(f.orientation).L(f.weight);
        out.B(f.italic).B(f.underline).B(f.strikeOut).B(f.charSet).B(f.outPrecision).B(f.clipPrecision);
        out.B(f.quality).B(f.pitchAndFamily).T(f.faceName);
    };
    out.W(uint16_t(doc.GetCardSize()));
    // Versions before 6 get only whether the setting is non-zero: 0 stays 0, while 1 and 2 both
    // become 1.
    out.W(uint16_t(version >= 6 ? doc.GetPrintSides() : doc.GetPrintSides() != 0));
    out.W(uint16_t(doc.GetPrintOrder())).W(uint16_t(doc.GetCardFontSize()));
    if (version >= 3)
        out.W(uint16_t(doc.GetLineHeight()));
    if (version >= 6)
        out.W(uint16_t(doc.GetDottedLines()))
            .W(uint16_t(doc.GetDividerPosition()))
            .W(uint16_t(doc.GetPrintAttributes()));
    font(doc.GetCardFont());
    // A caller's own spare texts are written here, but the tail above is measured with the
    // document's, since those are what `v6` holds.
    for (const std::string& s : spare ? *spare : doc.GetSpareTexts())
        out.T(s);
    if (version >= 5) {
        out.W(uint16_t(doc.GetGraphFontSize()));
        font(doc.GetGraphFont());
    }
    return out.Get();
}

// A line feed at the end opens no further line: "a\n\nb\n" gives "a", "" and "b", and an empty
// text gives no lines.
inline std::vector<std::string> Lines(const std::string& s)
{
    std::vector<std::string> v;
    size_t from = 0;
    while (from < s.size()) {
        size_t at = s.find('\n', from);
        if (at == std::string::npos)
            at = s.size();
        v.push_back(s.substr(from, at - from));
        from = at + 1;
    }
    return v;
}

// The lines a minimal line diff removes from `a` and adds from `b`. A line
// that only gains or loses its trailing comma (JSON's separator, after an
// entry is added behind it) counts as unchanged.
struct LineDiff {
    std::vector<std::string> removed, added;
};

inline LineDiff Diff(const std::string& a, const std::string& b)
{
    std::vector<std::string> x = Lines(a), y = Lines(b);
    for (auto* v : {&x, &y})
        for (std::string& l : *v)
            if (!l.empty() && l.back() == ',')
                l.pop_back();
    // Common head and tail first, so the quadratic part stays small.
    size_t head = 0;
    while (head < x.size() && head < y.size() && x[head] == y[head])
        ++head;
    size_t tail = 0;
    // Leaving out the head keeps a line from being counted at both ends. For the lines a against
    // a, a, the head takes one and the tail none, so one a is reported as added.
    while (tail < x.size() - head && tail < y.size() - head && x[x.size() - 1 - tail] == y[y.size() - 1 - tail])
        ++tail;
    std::vector<std::string> xs(x.begin() + head, x.end() - tail), ys(y.begin() + head, y.end() - tail);
    size_t n = xs.size(), m = ys.size();
    // L[i][j] is the length of the longest common subsequence of xs from i on and ys from j on.
    // The extra row and column stay 0 for a side that has run out, and filling goes from the end
    // because each cell needs its later neighbours.
    std::vector<std::vector<uint32_t>> L(n + 1, std::vector<uint32_t>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            L[i][j] = xs[i] == ys[j] ? L[i + 1][j + 1] + 1 : std::max(L[i + 1][j], L[i][j + 1]);
    LineDiff d;
    size_t i = 0, j = 0;
    // Walks the table forward, dropping the line whose loss keeps the longer match. A tie takes
    // the addition first, so p replaced by q gives added q, then removed p.
    while (i < n || j < m) {
        if (i < n && j < m && xs[i] == ys[j]) {
            ++i;
            ++j;
        } else if (j < m && (i == n || L[i][j + 1] >= L[i + 1][j])) {
            d.added.push_back(ys[j++]);
        } else {
            d.removed.push_back(xs[i++]);
        }
    }
    return d;
}

// The process number keeps test programs running side by side apart. A directory that is already
// there is used with what it holds; removing it is up to the caller.
inline std::filesystem::path TempDir(const std::string& name)
{
    auto dir = std::filesystem::temp_directory_path() /
               ("tav_exchange_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void WriteFile(const std::filesystem::path& p, const std::string& s)
{
    // The unnamed stream closes at the end of the statement, so the file is complete when this
    // returns.
    std::ofstream(p, std::ios::binary) << s;
}

// A file that can't be opened gives an empty string, the same as an empty file.
inline std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Checks every text against docs/design-json.schema.json with the
// validator of python3-jsonschema; the failures on standard error.
inline void ExpectMatchSchema(const std::vector<std::string>& texts)
{
    auto dir = TempDir("schema");
    std::string cmd = "python3 -c \"import json,sys,jsonschema\n"
                      "schema=json.load(open(sys.argv[1]))\n"
                      "jsonschema.Draft202012Validator.check_schema(schema)\n"
                      "v=jsonschema.Draft202012Validator(schema)\n"
                      "bad=0\n"
                      "for f in sys.argv[2:]:\n"
                      "  for e in v.iter_errors(json.load(open(f,encoding='utf-8'))):\n"
                      "    print(f, e.json_path, e.message[:200], file=sys.stderr); bad=1\n"
                      "sys.exit(bad)\" '" TAV_SOURCE_DIR "/docs/design-json.schema.json'";
    // All texts go to one Python process, which reports every mismatch before it exits with 1.
    for (size_t i = 0; i < texts.size(); ++i) {
        auto p = dir / ("t" + std::to_string(i) + ".json");
        WriteFile(p, texts[i]);
        cmd += " '" + p.string() + "'";
    }
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "a dump does not match the schema";
    std::filesystem::remove_all(dir);
}

}  // namespace texttest
