/*
 * Supplies designs that strain the exporters, and the list of exports to try on them. Each design
 * pairs a name with a function that fills a document through a CModelBuilder and appends the texts
 * that must be visible in the result. HostileExports asks for every design once as a whole and
 * then adds a few exports of single parts, which it finds by design, subsystem and graph name, so
 * those names have to agree with the ones the build functions use.
 */
#pragma once
// Designs whose texts and shapes are hard on every export: every printable
// Windows-1252 character, the marks each target grammar gives a meaning,
// very long texts, empty records, deep subsystem nesting and multiple
// inheritance. Each lists the texts a reader of the rendered result must
// see, so a renderer that swallows or reinterprets one is caught.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/model_builder.h"
#include "model/document.h"

struct CHostileDesign {
    std::string name;
    // Nothing is built until this is called. The document and the builder must belong together,
    // because the charset design builds classes through the builder and then fetches one from the
    // document. The functions capture nothing, so each can be run again on a fresh document.
    std::function<void(CTavDoc&, CModelBuilder&, std::vector<std::string>& shown)> build;
};

// Every printable character of the code page, in pieces short enough for
// a label.
inline std::vector<std::string> PrintableAnsiPieces()
{
    std::string all;
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and the loop would
    // never end.
    for (int b = 0x20; b <= 0xFF; ++b) {
        // Windows-1252 assigns no character to these five bytes, and 0x7F is a control character.
        // Of the 224 values from 0x20 to 0xFF, 218 remain.
        const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        if (b != 0x7F && !undefined)
            all += static_cast<char>(b);
    }
    std::vector<std::string> pieces;
    // 218 characters make nine pieces of 24 and a tenth, P9, with the last two. The number in
    // front keeps the class names distinct and stops a piece from beginning with a blank or a
    // mark.
    for (size_t i = 0; i < all.size(); i += 24)
        pieces.push_back("P" + std::to_string(i / 24) + " " + all.substr(i, 24));
    return pieces;
}

// Texts each target grammar reads as syntax.
inline std::vector<std::string> MarkupTexts()
{
    // The last entry holds single Windows-1252 bytes, not UTF-8. The space after \xDF matters, as
    // a hex escape swallows every hex digit that follows it.
    return {"\"quoted\" text", "{braces}",  "<b>bold</b> & <i>",   "&amp; &#35; #quot;", "~tilde~ ~T~",
            "+plus",           "-minus",    "#hash",               "  spaced  out  ",    "a::b.c..d",
            "%%comment",       "`tick`",    "**bold** __u__ //i//", "--",                ".. dots ..",
            "|pipe|",          "back\\slash", "$end$",             "end*",               "note for C1",
            "<<abstract>>",    "[x] (y)",   "a;b:c",               "!pragma",            "'quote /'c'/",
            "@enduml",         "C1 <|-- C2", "\xB6\xDF pilcrow"};
}

inline std::vector<CHostileDesign> HostileDesigns()
{
    std::vector<CHostileDesign> designs;

    designs.push_back({"charset", [](CTavDoc& doc, CModelBuilder& b, std::vector<std::string>& shown) {
                           CSubsystem* s = b.Subsystem("S \x80\xE9\xFF");
                           CClass* prev = nullptr;
                           for (const std::string& piece : PrintableAnsiPieces()) {
                               // The description holds the piece twice with a Windows line end
                               // between, so renderers also meet a line break inside a text.
                               CClass* c = b.Class(piece, s, piece + "\r\n" + piece);
                               CContract* k = b.Contract(c, "K " + piece);
                               CResponsibility* r = b.Responsibility(c, "R " + piece, k, piece);
                               new CAttribute(r, true, nullptr, 2, 1, "a " + piece, piece);
                               auto* p = new CProtocol(r, "p " + piece, piece);
                               p->AddParameter(new CParameter(false, c, 0, 2));
                               // Each class after the first inherits from the one before it and
                               // uses that class's contract, which makes a chain of ten classes
                               // with nine links. The contract was added one round earlier, so
                               // GetHead has something to return.
                               if (prev) {
                                   c->AddSuperclass(prev);
                                   b.Collaboration(r, prev, prev->GetContracts().GetHead());
                               }
                               // The class and responsibility texts are demanded of the result;
                               // the contract, attribute, protocol and graph names are drawn from
                               // the same characters but not listed.
                               shown.push_back(piece);
                               shown.push_back("R " + piece);
                               prev = c;
                           }
                           b.Graph(doc.GetClasses().GetHead(), "G \x93quoted\x94 & <all>");
                           shown.push_back("S \x80\xE9\xFF");
                       }});

    designs.push_back({"markup", [](CTavDoc& doc, CModelBuilder& b, std::vector<std::string>& shown) {
                           CSubsystem* s = b.Subsystem("{sub} \"system\" <x>");
                           CSubsystem* inner = b.Subsystem("+inner.sub", s);
                           CClass* first = nullptr;
                           int i = 0;
                           for (const std::string& t : MarkupTexts()) {
                               // Counting by three puts classes in the outer subsystem, the inner
                               // one and none in turn, while the last argument alternates by two.
                               // The pattern repeats every six classes, so the 28 texts cover all
                               // six combinations.
                               CClass* c = b.Class(t, i % 3 == 0 ? s : i % 3 == 1 ? inner : nullptr, t,
                                                   i % 2 == 0);
                               CContract* k = b.Contract(c, t, t);
                               CResponsibility* r = b.Responsibility(c, t + " r", k, t);
                               // This responsibility is given no contract, unlike the one above,
                               // so both kinds occur for each text.
                               CResponsibility* priv = b.Responsibility(c, t + " private");
                               new CAttribute(r, false, c, 0, 1, t, t);
                               auto* p = new CProtocol(priv, t, t);
                               p->AddParameter(new CParameter(true, nullptr, 3, 0));
                               p->SetReturnType(new CParameter(false, c, 0, 3));
                               // The first class becomes the superclass of all the later ones, a
                               // wide fan where the charset design makes a long chain. Having none
                               // before it, it gets neither a superclass nor a collaboration on
                               // its protocol.
                               if (first) {
                                   c->AddSuperclass(first);
                                   p->AddCollaboration(b.Collaboration(priv, first, first->GetContracts().GetHead()));
                               } else {
                                   first = c;
                               }
                               b.Collaboration(r, c, k);  // a class using itself
                               shown.push_back(t);
                               shown.push_back(t + " r");
                               ++i;
                           }
                           b.Graph(first, "--graph \"x\" <y>", s);
                           shown.push_back("{sub} \"system\" <x>");
                           shown.push_back("+inner.sub");
                           (void)doc;
                       }});

    designs.push_back({"long", [](CTavDoc&, CModelBuilder& b, std::vector<std::string>& shown) {
                           // The sixty words come to 410 characters with their spaces, and the
                           // places that use them twice reach 820.
                           std::string words;
                           for (int i = 0; i < 60; ++i)
                               words += "word" + std::to_string(i) + " ";
                           CClass* c = b.Class("Long " + words, nullptr, words + words);
                           CContract* k = b.Contract(c, "Contract " + words);
                           b.Responsibility(c, "Resp " + words + words, k, words);
                           // Three hundred letters without a space leave a renderer no place to
                           // wrap. This is the one text the design demands; the long texts made of
                           // words are not listed.
                           CClass* d = b.Class(std::string(300, 'x'));
                           b.Collaboration(b.Responsibility(d, "uses"), c, k);
                           shown.push_back(std::string(300, 'x'));
                       }});

    designs.push_back({"empty", [](CTavDoc& doc, CModelBuilder& b, std::vector<std::string>& shown) {
                           b.Subsystem("Empty subsystem");
                           CClass* c = b.Class("Bare");
                           b.Contract(c, "");  // a contract of no responsibility and no name
                           b.Responsibility(c, "");
                           new CProtocol(b.Responsibility(c, "has an unnamed protocol"), "", "");
                           b.Class("");  // only a damaged file has one
                           // A record without a name leaves nothing to look for, so the one listed
                           // text is the name of the bare class.
                           shown.push_back("Bare");
                           (void)doc;
                       }});

    designs.push_back({"deep", [](CTavDoc&, CModelBuilder& b, std::vector<std::string>& shown) {
                           CSubsystem* s = nullptr;
                           CClass* above = nullptr;
                           for (int depth = 0; depth < 40; ++depth) {
                               // Passing the previous subsystem as parent and then replacing it
                               // nests each level in the last. The first has no parent, which
                               // gives Level 0 down to Level 39.
                               s = b.Subsystem("Level " + std::to_string(depth), s);
                               // Every fourth level gets a class, from Deep 3 to Deep 39, ten in
                               // all. Each but the first collaborates with the class four levels
                               // up, so the links cross subsystem borders.
                               if (depth % 4 == 3) {
                                   CClass* c = b.Class("Deep " + std::to_string(depth), s);
                                   if (above)
                                       b.Collaboration(b.Responsibility(c, "asks above"), above);
                                   above = c;
                                   shown.push_back(c->GetName());
                               }
                           }
                       }});

    // The list of texts stays empty, so for this design there is no text to look for in the
    // result.
    designs.push_back({"nothing", [](CTavDoc&, CModelBuilder& b, std::vector<std::string>&) {
                           b.Subsystem("Hollow");  // a new design, and a subsystem of nothing
                       }});

    designs.push_back({"diamonds", [](CTavDoc&, CModelBuilder& b, std::vector<std::string>& shown) {
                           CSubsystem* s = b.Subsystem("Shapes");
                           CClass* top = b.Class("Top", s, "", true);
                           CClass* left = b.Class("Left", s);
                           CClass* right = b.Class("Right");
                           CClass* mid = b.Class("Mid", s);
                           CClass* bottom = b.Class("Bottom");
                           left->AddSuperclass(top);
                           right->AddSuperclass(top);
                           mid->AddSuperclass(top);
                           // Bottom reaches Top by three paths, through Left, Right and Mid. Right
                           // and Bottom lie outside the Shapes subsystem and the others inside, so
                           // inheritance also crosses its border.
                           bottom->AddSuperclass(left);
                           bottom->AddSuperclass(right);
                           bottom->AddSuperclass(mid);
                           CContract* k = b.Contract(top, "Shape");
                           b.Responsibility(top, "Draw", k);
                           b.Collaboration(b.Responsibility(bottom, "Ask"), top, k);
                           // A second class uses the same contract as Bottom does, so two
                           // collaborations end at one place.
                           b.Collaboration(b.Responsibility(right, "Ask twice"), top, k);
                           b.Graph(top, "Shapes", s);
                           b.Graph(left, "Left side");
                           for (const char* n : {"Top", "Left", "Right", "Mid", "Bottom"})
                               shown.push_back(n);
                       }});
    return designs;
}

// The parts of a design each format is also asked for; "flat" is the
// mermaid format's --flat.
struct CHostileExport {
    std::string design;
    // Subsystem and graph stay empty when the export does not single out such a part.
    std::string subsystem;
    std::string graph;
    bool flat = false;
};

inline std::vector<CHostileExport> HostileExports()
{
    std::vector<CHostileExport> out;
    // The designs are made here just for their names, and none is built. A design added to
    // HostileDesigns therefore gets its whole export without a change here.
    for (const CHostileDesign& d : HostileDesigns())
        out.push_back({d.name, "", "", false});
    // These strings repeat names given in the build functions character for character; renaming
    // one there means changing it here too.
    out.push_back({"markup", "{sub} \"system\" <x>", "", false});
    // Level 9 has no class of its own but holds the levels below it, with Deep 11 to Deep 39. Deep
    // 11 collaborates with Deep 7, which lies outside the exported part.
    out.push_back({"deep", "Level 9", "", false});
    out.push_back({"diamonds", "", "Left side", false});
    out.push_back({"nothing", "Hollow", "", false});
    out.push_back({"markup", "", "", true});
    return out;
}
