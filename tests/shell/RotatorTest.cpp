/*
 * Checks how lists of tips and pictures take turns on screen. The first tests draw indices
 * straight from a DisplayRotation; the later ones put a display component on an object, step the
 * engine past a change and read which text or child is showing.
 */
#include <gtest/gtest.h>

#include <set>

#include "harness/Harness.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "shell/DisplayRotation.h"
#include "shell/TextChangerDisplay.h"

using jam::ui::UIFade;

using jam::shell::ChildEnablerDisplay;
using jam::shell::DisplayRotation;
using jam::shell::DisplayType;
using jam::shell::TextChangerDisplay;

namespace {

using jam::Object;
using jam::test::EngineTest;

class RotatorTest : public EngineTest {};

TEST_F(RotatorTest, RandomOrderShowsEveryEntryOncePerCycleAndNeverRepeats) {
    for (int count : {2, 3, 5}) {
        DisplayRotation r;
        r.displayType = DisplayType::Random;
        r.Reset(count);
        int last = r.Next(count);
        std::set<int> cycle{last};
        // 200 draws cross many cycle boundaries, where a fresh shuffle could put the last entry
        // first again. With two entries the rule forces strict alternation.
        for (int i = 1; i < 200; ++i) {
            int next = r.Next(count);
            ASSERT_NE(next, last) << count << " entries, draw " << i;
            ASSERT_GE(next, 0);
            ASSERT_LT(next, count);
            last = next;
            // The draw before the loop counts too: for three entries it joins draws 1 and 2, so
            // the set must hold all three.
            if (i < count) cycle.insert(next);
        }
        EXPECT_EQ(static_cast<int>(cycle.size()), count) << "first cycle of " << count;
    }
}

TEST_F(RotatorTest, EmptyAndSingleListsShowWhatThereIsWithoutLooping) {
    for (DisplayType type : {DisplayType::Sequential, DisplayType::Random}) {
        DisplayRotation r;
        r.displayType = type;
        EXPECT_EQ(r.Next(0), -1);
        EXPECT_EQ(r.Next(1), 0);
        EXPECT_EQ(r.Next(1), 0);
    }
    // Neither a type nor Reset is given, so this also pins the defaults: in order, starting at 0.
    DisplayRotation seq;
    EXPECT_EQ(seq.Next(3), 0);
    EXPECT_EQ(seq.Next(3), 1);
    EXPECT_EQ(seq.Next(3), 2);
    EXPECT_EQ(seq.Next(3), 0);
}

TEST_F(RotatorTest, TipsFadeOutAtThePeriodAndChangeAsTheyFadeBackIn) {
    Object* o = Object::Create("Tip");
    o->AddComponent<jam::CanvasGroup>();
    auto* fade = o->AddComponent<UIFade>();
    auto* label = o->AddComponent<jam::Text>();
    auto* tips = o->AddComponent<TextChangerDisplay>();
    tips->texts = {"first", "second"};
    Step();
    EXPECT_EQ(label->text, "first");
    StepSeconds(5.05);
    EXPECT_TRUE(fade->TextOut);
    EXPECT_EQ(label->text, "first");
    StepSeconds(1.0);
    EXPECT_TRUE(fade->TextIn);
    EXPECT_EQ(label->text, "second");
}

TEST_F(RotatorTest, ASingleRandomTipIsShownAndNeverScheduled) {
    Object* o = Object::Create("Tip");
    auto* label = o->AddComponent<jam::Text>();
    auto* tips = o->AddComponent<TextChangerDisplay>();
    tips->texts = {"only"};
    tips->displayType = DisplayType::Random;
    // Switched off so that this flag cannot be the reason why nothing is scheduled.
    tips->DontAnimateIfSingle = false;
    Step();
    EXPECT_EQ(label->text, "only");
    EXPECT_FALSE(tips->IsInvoking("ChangeText"));
}

TEST_F(RotatorTest, PicturesShowOneChildAtATime) {
    Object* o = Object::Create("Pictures");
    for (const char* n : {"a", "b", "c"}) Object::Create(n, o);
    auto* pictures = o->AddComponent<ChildEnablerDisplay>();
    pictures->displayType = DisplayType::Random;
    Step();
    auto shownCount = [&] {
        int n = 0;
        for (int i = 0; i < o->childCount(); ++i) n += o->GetChild(i)->activeSelf();
        return n;
    };
    EXPECT_EQ(shownCount(), 1);
    int first = pictures->LastObjectIndex;
    // Long enough for one change; a second random change could bring the first child back and
    // break the index check below.
    StepSeconds(6.05);
    EXPECT_EQ(shownCount(), 1);
    EXPECT_NE(pictures->LastObjectIndex, first);
}

}  // namespace
