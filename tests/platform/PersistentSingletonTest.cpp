/*
 * Checks that the first instance of a persistent singleton remains the one returned after a scene
 * load, while a second component of its type, made by the new scene, takes its whole object away.
 */
#include "harness/Harness.h"
#include "platform/core/PersistentSingleton.h"
#include "platform/core/Scene.h"

namespace jam::test {
namespace {

class Jukebox : public PersistentSingleton<Jukebox> {};

class PersistentSingletonTest : public EngineTest {};

TEST_F(PersistentSingletonTest, OneInstanceSurvivesSceneChangesAndLaterOnesRemoveThemselves) {
    engine().scenes().Register("A", [](Scene&) {});
    engine().scenes().Register("B",
                               [](Scene&) { Object::Create("Second")->AddComponent<Jukebox>(); });
    Jukebox* first = Jukebox::Instance("Jukebox");
    ASSERT_TRUE(first);
    EXPECT_EQ(Jukebox::Instance(), first);
    EXPECT_EQ(log_.Count("This Will Get Called One Time Only"), 1);
    // Scene B's setup creates the rival, and the checks wait two frames for it to go.
    engine().scenes().LoadScene("B");
    Step(2);
    EXPECT_EQ(Jukebox::Instance(), first);
    EXPECT_FALSE(Object::Find("Second"));
    EXPECT_TRUE(Object::Find("Jukebox"));
    EXPECT_EQ(log_.Count("This Will Get Called One Time Only"), 1);
}

}  // namespace
}  // namespace jam::test
