#pragma once
// What the page around the game changes for a run in a browser: the project's physics runs on
// the page's one thread, the safe area is the one the browser reports, and the frames are the
// browser's animation frames. Built into the browser build only.
#include <functional>

namespace qv {

struct ProjectSettings;

// One physics thread (the page has no worker threads) and the screen's safe area from the page.
void fitProjectToBrowser(ProjectSettings& project);
// Hands the frame loop to the browser's animation frames; a frame returning false ends it.
void playInBrowser(std::function<bool()> frame);

}  // namespace qv
