/*
 * Checks which URLs may be handed to the system, and that a refused one is logged and reported as
 * false.
 */
#include "platform/net/SystemActions.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace {

using engine::SystemActions;

// Allowed URLs are only classified, never opened: opening one would start a browser on the test machine.
TEST(SystemActions, OnlyWebStoreAndMailUrlsAreAllowed) {
  // The upper-case scheme shows that matching ignores case.
  for (const char* url : {"https://example.com/privacy", "HTTP://example.com",
                          "market://details?id=com.brenvik.cladeworks", "mailto:support@example.com"}) {
    EXPECT_TRUE(SystemActions::IsAllowedUrl(url)) << url;
  }
  // A bare scheme, a longer word ending in an allowed scheme, and a space or line break inside the
  // address are all refused.
  for (const char* url :
       {"", "https", "https:", "javascript:alert(1)", "file:///etc/passwd", "intent://scan",
        "xhttps://example.com", "https://example.com/a b", "https://example.com/\nforged"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(SystemActions::IsAllowedUrl(url));
    engine::LogCapture capture;
    EXPECT_FALSE(SystemActions::OpenUrl(url));
    EXPECT_TRUE(capture.Contains("refused to open URL"));
    // The last URL holds a line break, which must not reach the log as one.
    EXPECT_FALSE(capture.Contains("\n"));
  }
}

}  // namespace
