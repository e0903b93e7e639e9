#pragma once

namespace morvane {

// The grey of the sheet's background, red, green and blue alike: the window paints it, and the
// snapshot's converter makes exactly this colour transparent.
constexpr int kSheetBackgroundGrey = 240;

}  // namespace morvane
