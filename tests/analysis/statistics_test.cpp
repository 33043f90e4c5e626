// Design statistics: counts, fan-in and fan-out, depths, busiest classes.

#include <gtest/gtest.h>

#include "analysis/statistics.h"
#include "common/model_builder.h"
#include "model/document.h"

namespace {

// Builds small designs through CModelBuilder, runs ComputeStatistics on them and compares the
// result with figures worked out by hand. The first test packs the special cases into four
// classes; the second takes an empty design and then chains 30000 long. Row finds one class's
// entry in the result, and the reference it returns points into that result, so the statistics
// must outlive it.
const analysis::CClassStatistics& Row(const analysis::CDesignStatistics& st, const CClass* c)
{
    for (const auto& row : st.classes)
        if (row.cls == c)
            return row;
    // Static, so the reference returned on a miss stays valid. ADD_FAILURE marks the test failed
    // but lets it run on, which a function returning a value needs.
    static analysis::CClassStatistics none;
    ADD_FAILURE() << "no row";
    return none;
}

TEST(Statistics, CountsFanAndDepth)
{
    CTavDoc doc;
    doc.OnNewDocument();
    CModelBuilder m(doc);
    CSubsystem* a = m.Subsystem("A");
    CSubsystem* b = m.Subsystem("B", a);
    CSubsystem* c = m.Subsystem("C", b);
    m.Subsystem("D");
    CClass* base = m.Class("Base", c);
    CClass* mid = m.Class("Mid");
    CClass* leaf = m.Class("Leaf");
    CClass* other = m.Class("Other");
    mid->AddSuperclass(base);
    leaf->AddSuperclass(mid);
    leaf->AddSuperclass(other);  // the longer way up counts
    CContract* k = m.Contract(base, "serve");
    CResponsibility* r = m.Responsibility(leaf, "ask", k);
    m.Collaboration(r, base, k);
    m.Collaboration(r, base);               // the same server again: fan counted once
    m.Collaboration(r, leaf);               // itself: not counted
    m.Collaboration(m.Responsibility(mid, "tell"), base);
    m.Collaboration(m.Responsibility(other, "poke"), leaf);
    // Tied to leaf's responsibility through the constructor; nothing else here links it to the
    // design.
    auto* p = new CProtocol(r, "ask", "");
    p->AddParameter(new CParameter());
    // The return type is a CParameter too, which makes the parameter count 2.
    p->SetReturnType(new CParameter());
    m.Graph(base, "G");
    doc.RenumberContracts();

    const analysis::CDesignStatistics st = analysis::ComputeStatistics(doc);
    // classes, subsystems, graphs, contracts, responsibilities, collaborations, protocols, parameters, attributes
    EXPECT_EQ(st.counts, (std::array<size_t, 9>{4, 4, 1, 1, 3, 5, 1, 2, 0}));
    // Three collaborations reach Base, but from two classes, Leaf and Mid.
    EXPECT_EQ(Row(st, base).fanIn, 2u);
    EXPECT_EQ(Row(st, base).fanOut, 0u);
    EXPECT_EQ(Row(st, base).contracts, 1u);
    EXPECT_EQ(Row(st, leaf).fanOut, 1u);
    EXPECT_EQ(Row(st, leaf).fanIn, 1u);
    EXPECT_EQ(Row(st, leaf).responsibilities, 1u);
    // Leaf to Mid to Base is 2 steps; by way of Other it would be 1.
    EXPECT_EQ(Row(st, leaf).depth, 2u);
    EXPECT_EQ(st.deepestInheritance, 2u);
    EXPECT_EQ(st.deepestClass, leaf);
    // Nesting counts levels, not steps: A is 1, B 2, C 3.
    EXPECT_EQ(st.deepestNesting, 3u);
    EXPECT_EQ(st.deepestSubsystem, c);
    // Base 2, Leaf 2 (ties in class order: the design's order is by name), Mid 1, Other 1.
    ASSERT_EQ(st.busiest.size(), 4u);
    EXPECT_EQ(st.classes[st.busiest[0]].cls, base);
    EXPECT_EQ(st.classes[st.busiest[1]].cls, leaf);
}

TEST(Statistics, EmptyDesignAndLongChains)
{
    CTavDoc doc;
    doc.OnNewDocument();
    analysis::CDesignStatistics st = analysis::ComputeStatistics(doc);
    EXPECT_EQ(st.counts, (std::array<size_t, 9>{}));
    EXPECT_EQ(st.deepestClass, nullptr);
    EXPECT_EQ(st.deepestSubsystem, nullptr);
    EXPECT_TRUE(st.busiest.empty());

    // Tens of thousands deep, both ways, without recursion.
    CModelBuilder m(doc);
    CClass* prev = m.Class("K0");
    CSubsystem* s = m.Subsystem("S0");
    for (int i = 1; i < 30000; ++i) {
        CClass* c = m.Class("K" + std::to_string(i));
        c->AddSuperclass(prev);
        prev = c;
        s = m.Subsystem("S" + std::to_string(i), s);
    }
    st = analysis::ComputeStatistics(doc);
    // K0 has depth 0, so 30000 classes give 29999 steps, while S0 already counts as level 1.
    EXPECT_EQ(st.deepestInheritance, 29999u);
    EXPECT_EQ(st.deepestClass, prev);
    EXPECT_EQ(st.deepestNesting, 30000u);
    EXPECT_EQ(st.deepestSubsystem, s);
}

}  // namespace
