/*
 * Checks how a collaboration graph grows from a class, a subsystem or the whole design: which
 * classes it takes in, which arrows join them, which contract numbers mark a server and how
 * subsystems frame the classes. Each test fills the fixture's document first and builds the graph
 * afterwards. The graph holds pointers to the document's classes, so the document must outlive it.
 * Two helpers turn classes and arrows into sorted sets of text, which leaves their order out of
 * the comparison; distances, marks and frames are looked up by a class's position in the graph.
 */
#include "analysis/collaboration_graph.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/model_builder.h"
#include "model/classes.h"
#include "model/document.h"
#include "model/responsibilities.h"

namespace {

std::set<std::string> Names(const CCollaborationGraph& g)
{
    std::set<std::string> out;
    for (const CClass* c : g.classes)
        out.insert(c->GetName());
    return out;
}

// Arrows as "Client>Server:N" (N 0 without a contract, xK for K collaborations).
std::multiset<std::string> Arrows(const CCollaborationGraph& g)
{
    // A multiset keeps repeats, so two arrows that should have been merged into one show up as an
    // extra entry. An arrow stores its ends as positions in g.classes, not as pointers.
    std::multiset<std::string> out;
    for (const CCollaborationArrow& a : g.arrows)
        out.insert(g.classes[a.client]->GetName() + ">" + g.classes[a.server]->GetName() + ":" +
                   std::to_string(a.number) + "x" + std::to_string(a.collaborations));
    return out;
}

class CollaborationGraphTest : public ::testing::Test {
protected:
    // b is constructed from doc, so doc has to stay declared before it.
    CollaborationGraphTest() : b(doc) { doc.OnNewDocument(); }
    CTavDoc doc;
    CModelBuilder b;

    // client's responsibility `r` uses server (through k when given).
    void Uses(CClass* client, CClass* server, CContract* k = nullptr)
    {
        // Each call makes a new responsibility, so calling twice with the same arguments gives two
        // collaborations, which the x2 arrow below relies on.
        b.Collaboration(b.Responsibility(client, "uses " + server->GetName()), server, k);
    }
};

}  // namespace

TEST_F(CollaborationGraphTest, DepthCountsStepsEitherWayAlongCollaborations)
{
    // A -> B -> C -> D, and E uses A.
    CClass *a = b.Class("A"), *bb = b.Class("B"), *c = b.Class("C"), *d = b.Class("D"), *e = b.Class("E");
    b.Class("Alone");
    Uses(a, bb);
    Uses(bb, c);
    Uses(c, d);
    Uses(e, a);
    EXPECT_EQ(Names(BuildCollaborationGraph(*a, 1)), (std::set<std::string>{"A", "B", "E"}));
    EXPECT_EQ(Names(BuildCollaborationGraph(*a, 2)), (std::set<std::string>{"A", "B", "C", "E"}));
    EXPECT_EQ(Names(BuildCollaborationGraph(*a, kAllDepths)), (std::set<std::string>{"A", "B", "C", "D", "E"}));
    const CCollaborationGraph g = BuildCollaborationGraph(*bb, 1);
    EXPECT_EQ(g.classes.front(), bb);
    EXPECT_EQ(g.distance.front(), 0u);
    // D and E are each two steps from B, so at depth 1 the arrows C>D and E>A are absent.
    EXPECT_EQ(Arrows(g), (std::multiset<std::string>{"A>B:0x1", "B>C:0x1"}));
    // A class in no collaboration is a graph of itself alone.
    const CCollaborationGraph alone = BuildCollaborationGraph(*doc.FindClass("Alone"), kAllDepths);
    EXPECT_EQ(Names(alone), (std::set<std::string>{"Alone"}));
    EXPECT_TRUE(alone.arrows.empty());
}

TEST_F(CollaborationGraphTest, OneArrowPerClientServerAndContractAndLoopsForSelfUse)
{
    CClass *client = b.Class("Client"), *server = b.Class("Server");
    CContract* k1 = b.Contract(server, "Store");
    CContract* k2 = b.Contract(server, "Fetch");
    Uses(client, server, k1);
    Uses(client, server, k1);  // a second responsibility through the same contract
    Uses(client, server, k2);
    Uses(client, server);      // no contract
    Uses(server, server, k2);  // self
    const CCollaborationGraph g = BuildCollaborationGraph(*client, 1);
    // The numbers are read back from the contracts, since this test does not renumber them and
    // assumes no values.
    const std::string n1 = std::to_string(k1->Number()), n2 = std::to_string(k2->Number());
    // Five collaborations make four arrows: only the two through k1 share client, server and
    // contract.
    EXPECT_EQ(Arrows(g), (std::multiset<std::string>{"Client>Server:" + n1 + "x2", "Client>Server:" + n2 + "x1",
                                                     "Client>Server:0x1", "Server>Server:" + n2 + "x1"}));
    size_t loops = 0;
    for (const auto& a : g.arrows)
        loops += a.IsLoop();
    EXPECT_EQ(loops, 1u);
    const long s = g.IndexOf(server);
    ASSERT_GE(s, 0);
    std::vector<int32_t> expected{k1->Number(), k2->Number()};
    std::sort(expected.begin(), expected.end());
    // k2 is used by Client and by Server itself but marks the server once, and the use without a
    // contract adds no 0.
    EXPECT_EQ(g.marks[size_t(s)], expected);
    EXPECT_TRUE(g.marks[size_t(g.IndexOf(client))].empty());
}

TEST_F(CollaborationGraphTest, CyclesEndAndAnInheritedContractIsMarkedOnTheNamedServer)
{
    CClass *base = b.Class("Base"), *derived = b.Class("Derived"), *user = b.Class("User");
    derived->AddSuperclass(base);
    CContract* k = b.Contract(base, "Serve");
    Uses(user, derived, k);  // the subclass named as server, the contract inherited
    Uses(derived, user);     // and back: a cycle
    const CCollaborationGraph g = BuildCollaborationGraph(*user, kAllDepths);
    // Base owns the contract but stays out of the graph: collaborations are followed, inheritance
    // is not.
    EXPECT_EQ(Names(g), (std::set<std::string>{"Derived", "User"}));
    EXPECT_EQ(g.marks[size_t(g.IndexOf(derived))], std::vector<int32_t>{k->Number()});
    EXPECT_EQ(g.arrows.size(), 2u);
}

TEST_F(CollaborationGraphTest, SubsystemsAreNestedFramesAroundTheirClasses)
{
    CSubsystem* s1 = b.Subsystem("One");
    CSubsystem* s2 = b.Subsystem("Two", s1);
    CSubsystem* s3 = b.Subsystem("Three", s2);
    CClass *a = b.Class("A", s1), *c = b.Class("C", s3), *out = b.Class("Outside");
    Uses(a, c);
    Uses(out, a);
    // The subsystem's record is all its classes, nested ones too.
    const CCollaborationGraph g = BuildCollaborationGraph(*s1, 1);
    EXPECT_EQ(Names(g), (std::set<std::string>{"A", "C", "Outside"}));
    EXPECT_EQ(g.distance[size_t(g.IndexOf(out))], 1u);
    ASSERT_EQ(g.frames.size(), 3u);
    // Frames come outermost first, and parent is a position in the same list, -1 at the top. Two
    // has no class of its own and still gets a frame, since Three lies inside it.
    EXPECT_EQ(g.frames[0].subsystem, s1);
    EXPECT_EQ(g.frames[0].parent, -1);
    EXPECT_EQ(g.frames[1].subsystem, s2);
    EXPECT_EQ(g.frames[1].parent, 0);
    EXPECT_EQ(g.frames[2].subsystem, s3);
    EXPECT_EQ(g.frames[2].parent, 1);
    EXPECT_EQ(g.FrameOf(size_t(g.IndexOf(a))), 0);
    EXPECT_EQ(g.FrameOf(size_t(g.IndexOf(c))), 2);
    EXPECT_EQ(g.FrameOf(size_t(g.IndexOf(out))), -1);  // the top level has no frame
    EXPECT_EQ(Names(BuildWholeDesignCollaborationGraph(doc)), (std::set<std::string>{"A", "C", "Outside"}));
}
