#pragma once

namespace jam {
class Object;
}
namespace jam::ads {
class AdInitializer;
}

// The ad framework's screens and the hooks that put the framework into a scene: the start-up
// dialogues (update, information, privacy), the no-internet and no-video dialogues and the
// icon ad view, each built by one small template.
namespace jam::shell {

// Draw orders of the ad screens: the icon ad sits over a level's screens and under the black
// cover; the dialogues sit over everything, privacy on top, then information, then update.
inline constexpr int kIconAdSortingOrder = 50;
inline constexpr int kUpdateDialogueSortingOrder = 300;
inline constexpr int kInformationDialogueSortingOrder = 310;
inline constexpr int kPrivacyDialogueSortingOrder = 320;
inline constexpr int kNoticeDialogueSortingOrder = 330;

Object* BuildUpdateDialogue(Object* parent);
Object* BuildInformationDialogue(Object* parent);
Object* BuildPrivacyDialogue(Object* parent);
Object* BuildNoInternetDialogue(Object* parent);
Object* BuildNoVideoDialogue(Object* parent);
Object* BuildIconAdView(Object* parent);

// The framework's component with the scene's templates; the first one of a process runs the
// ad start-up. Every scene that reports ad events holds one.
ads::AdInitializer* AddAdInitializer();
// The check components that show the start-up dialogues that are due (the main menu).
void AddStartupDialogues();

}  // namespace jam::shell
