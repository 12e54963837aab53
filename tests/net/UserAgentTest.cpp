/*
 * Feeds user-agent texts to the parser and compares the device model and the system line it
 * derives, including the fallbacks for text it cannot read.
 */
#include "platform/net/UserAgent.h"

#include <gtest/gtest.h>

namespace {

// Real user-agent texts of the browsers the web build meets, and what the device information makes of
// them.
TEST(UserAgent, NamesTheModelAndTheSystemOfCommonPhonesAndDesktops) {
  struct Case {
    const char* agent;
    const char* model;
    const char* system;
  };
  // The system line joins the platform and the browser's major version: "Android 13" and
  // "Chrome/116.0.5845.163" give "Android 13 (Chrome 116)". Apple's underscores become dots, so
  // 17_2_1 reads 17.2.1. Safari's number comes from "Version/17.2", not from "Safari/604.1", and
  // CriOS counts as Chrome even though that text also names Safari. Without a usable model the
  // answer is "Browser"; without a usable system it is "Web", even when the word Android appears
  // among stray punctuation.
  const Case cases[] = {
      {"Mozilla/5.0 (Linux; Android 13; Pixel 7 Build/TQ3A.230805.001) AppleWebKit/537.36 (KHTML, like "
       "Gecko) "
       "Chrome/116.0.5845.163 Mobile Safari/537.36",
       "Pixel 7", "Android 13 (Chrome 116)"},
      {"Mozilla/5.0 (Linux; Android 10; SM-G975F) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 "
       "Mobile "
       "Safari/537.36",
       "SM-G975F", "Android 10 (Chrome 120)"},
      // Chrome's reduced user agent hides the model behind "K".
      {"Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0.0.0 Mobile "
       "Safari/537.36",
       "Browser", "Android 10 (Chrome 124)"},
      {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_2_1 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
       "Version/17.2 Mobile/15E148 Safari/604.1",
       "iPhone", "iOS 17.2.1 (Safari 17)"},
      {"Mozilla/5.0 (iPad; CPU OS 16_6 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
       "CriOS/119.0.6045.109 "
       "Mobile/15E148 Safari/604.1",
       "iPad", "iPadOS 16.6 (Chrome 119)"},
      {"Mozilla/5.0 (Android 14; Mobile; rv:121.0) Gecko/121.0 Firefox/121.0", "Browser",
       "Android 14 (Firefox 121)"},
      {"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) HeadlessChrome/156.0.0.0 "
       "Safari/537.36",
       "Browser", "Linux (Chrome 156)"},
      {"Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:120.0) Gecko/20100101 Firefox/120.0", "Browser",
       "Windows NT 10.0 (Firefox 120)"},
      {"", "Browser", "Web"},
      {"garbage ; ) ( Android", "Browser", "Web"},
  };
  for (const Case& c : cases) {
    // The trace prints the agent text, since the rows have no names of their own.
    SCOPED_TRACE(c.agent);
    const engine::UserAgentFacts facts = engine::ParseUserAgent(c.agent);
    EXPECT_EQ(facts.model, c.model);
    EXPECT_EQ(facts.operatingSystem, c.system);
  }
}

}  // namespace
