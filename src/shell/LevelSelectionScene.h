#pragma once

namespace jam::shell {

// The level selection: a scrolling list with one badge per level, scrolled to the level to play;
// a completed or the current level plays when tapped. Play, Back, Store and Products below it.
void BuildLevelSelection();

}  // namespace jam::shell
