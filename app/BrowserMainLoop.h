#pragma once

#include "app/CommandLine.h"

namespace cladeworks {

// The web build's main loop: sets the game up, hands its frames to the browser (one per animation
// frame) and returns at once; the game then lives until the page goes. A hidden page is the
// background: the game pauses (saving its progress and sending its analytics session) while the page
// is hidden and resumes when it is shown. A quit the game asks for stops the frames and tells the page.
// Returns the process exit code: 0 once the frames are handed over, 1 when the set-up failed.
int RunInBrowser(CommandLine options);

// Runs one frame at once, outside the browser's animation frames (a page being hidden).
void StepNow();

}  // namespace cladeworks
