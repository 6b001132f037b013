#include <gtest/gtest.h>

#include <algorithm>

#include "harness/Harness.h"
#include "platform/core/Object.h"

namespace jam {
namespace {

using test::EngineTest;

class ShapeMark : public Component {};
class Round : public ShapeMark {};
class Square : public ShapeMark {};
class Plain : public Component {};
class Tagged {
public:
    virtual ~Tagged() = default;
    int tag = 7;
};
// An interface beside Component: found only through a real cross-cast.
class Badge : public Component, public Tagged {};
// Component not first among the bases: its pointer differs from the object's.
class Wrapped : public Tagged, public Component {
public:
    int own = 42;
};

class ComponentLookupTest : public EngineTest {};

// Each lookup is asked twice, so the second answer comes from what the first one learnt.
TEST_F(ComponentLookupTest, EveryLookupGivesTheAnswerOfARealCast) {
    Object* a = Object::Create("a");
    auto* round = a->AddComponent<Round>();
    auto* badge = a->AddComponent<Badge>();
    Object* b = Object::Create("b");
    auto* square = b->AddComponent<Square>();
    auto* wrapped = b->AddComponent<Wrapped>();
    Object* c = Object::Create("c");
    c->AddComponent<Plain>();

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(a->GetComponent<ShapeMark>(), round);
        EXPECT_EQ(a->GetComponent<Round>(), round);
        EXPECT_EQ(a->GetComponent<Square>(), nullptr);
        EXPECT_EQ(b->GetComponent<ShapeMark>(), square);
        EXPECT_EQ(b->GetComponent<Round>(), nullptr);
        EXPECT_EQ(c->GetComponent<ShapeMark>(), nullptr);
        EXPECT_EQ(c->GetComponent<Tagged>(), nullptr);
        ASSERT_EQ(a->GetComponent<Tagged>(), static_cast<Tagged*>(badge));
        EXPECT_EQ(a->GetComponent<Tagged>()->tag, 7);
        ASSERT_EQ(b->GetComponent<Wrapped>(), wrapped);
        EXPECT_EQ(b->GetComponent<Wrapped>()->own, 42);
        EXPECT_EQ(b->GetComponent<Tagged>(), static_cast<Tagged*>(wrapped));
        EXPECT_EQ(b->GetComponents<Component>().size(), 2u);
        EXPECT_EQ(a->GetComponents<ShapeMark>(), std::vector<ShapeMark*>{round});
    }
}

TEST_F(ComponentLookupTest, FindComponentsSeesEveryLiveComponentOfATypeAndNoDestroyedOne) {
    Object* shown = Object::Create("shown");
    Object* hidden = Object::Create("hidden");
    Object* child = Object::Create("child", hidden);
    hidden->SetActive(false);
    auto* r1 = shown->AddComponent<Round>();
    auto* r2 = hidden->AddComponent<Round>();
    auto* r3 = child->AddComponent<Round>();
    auto* s1 = child->AddComponent<Square>();
    shown->AddComponent<Plain>();
    auto sorted = [](auto v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(sorted(Object::FindComponents<ShapeMark>()),
              sorted(std::vector<ShapeMark*>{r1, r2, r3, s1}));
    EXPECT_EQ(Object::FindComponents<Round>().size(), 3u);
    EXPECT_TRUE(Object::FindComponents<Tagged>().empty());

    // Destroyed: gone at once, and still gone once the end of the frame has removed it. The
    // first of a type leaving must not lose the others of that type.
    Object::Destroy(r1);
    EXPECT_EQ(sorted(Object::FindComponents<ShapeMark>()),
              sorted(std::vector<ShapeMark*>{r2, r3, s1}));
    Step();
    EXPECT_EQ(sorted(Object::FindComponents<ShapeMark>()),
              sorted(std::vector<ShapeMark*>{r2, r3, s1}));
    Object::Destroy(child);
    Step();
    EXPECT_EQ(Object::FindComponents<ShapeMark>(), std::vector<ShapeMark*>{r2});
    auto* r4 = shown->AddComponent<Round>();
    EXPECT_EQ(sorted(Object::FindComponents<Round>()), sorted(std::vector<Round*>{r2, r4}));
}

}  // namespace
}  // namespace jam

namespace jam {
namespace {

struct Counter : EngineService {
    int count = 0;
};
struct Watcher : EngineService {
    // Destroyed after Counter (made before it): Counter is gone by then.
    ~Watcher() override { sawCounterAtEnd = Engine::Current().FindService<Counter>() != nullptr; }
    static inline bool sawCounterAtEnd = true;
};

// Services are kept by a number per type besides the engine's map: each engine has its own,
// and one destroyed is not found while the engine ends.
TEST(EngineServiceTest, EachEngineHasItsOwnServicesAndEndsThemInReverse) {
    LogCapture quiet;
    {
        Engine first;
        EXPECT_EQ(first.FindService<Counter>(), nullptr);
        first.Service<Watcher>();
        first.Service<Counter>().count = 3;
        EXPECT_EQ(first.FindService<Counter>(), &first.Service<Counter>());
        EXPECT_EQ(first.Service<Counter>().count, 3);
        {
            Engine inner;
            EXPECT_EQ(inner.FindService<Counter>(), nullptr);
            EXPECT_EQ(inner.Service<Counter>().count, 0);
        }
        EXPECT_EQ(first.Service<Counter>().count, 3);
    }
    EXPECT_FALSE(Watcher::sawCounterAtEnd);
    Engine second;
    EXPECT_EQ(second.FindService<Counter>(), nullptr);
}

}  // namespace
}  // namespace jam
