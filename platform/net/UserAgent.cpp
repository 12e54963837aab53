/*
 * Turns a browser's user-agent text into a model name and a system label by searching for known
 * markers. The model is taken from the Android part first, then from "iPhone" or "iPad", and
 * otherwise becomes "Browser". The label is the system name, followed by the browser in brackets
 * when one is recognised. The helpers return an empty result for "not found" and the callers move
 * on to the next marker, so the order of the tests decides the answer.
 */
#include "platform/net/UserAgent.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The digits, dots and underscores right after `name` ("Chrome/120.0.1" gives "120.0.1"); "" if absent.
std::string_view VersionAfter(std::string_view text, std::string_view name) {
  const auto at = text.find(name);
  if (at == std::string_view::npos) return {};
  std::string_view rest = text.substr(at + name.size());
  const auto end = std::find_if(rest.begin(), rest.end(), [](char c) {
    return !std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '_';
  });
  return rest.substr(0, static_cast<std::size_t>(end - rest.begin()));
}

// Without a dot, find gives npos and the minimum keeps the whole text: "120.0.1" gives "120", "17"
// stays "17".
std::string_view Major(std::string_view version) {
  return version.substr(0, std::min(version.find('.'), version.size()));
}

// Apple systems write versions with underscores: "17_2" becomes "17.2".
std::string Dotted(std::string_view version) {
  std::string text(version);
  std::replace(text.begin(), text.end(), '_', '.');
  return text;
}

// "Linux; Android 14; Pixel 7 Build/UQ1A)" names the model after the Android version. Chrome's reduced
// user agent says only "K" there, Firefox only "Mobile" or "Tablet".
std::string AndroidModel(std::string_view text) {
  const auto android = text.find("Android");
  if (android == std::string_view::npos) return {};
  const auto semicolon = text.find(';', android);
  const auto close = text.find(')', android);
  // A semicolon beyond the closing bracket belongs to later text, not to the model. With no
  // bracket at all, `close` is npos and the substr below runs to the end.
  if (semicolon == std::string_view::npos || semicolon > close) return {};
  std::string_view model = text.substr(semicolon + 1, close - semicolon - 1);
  model = model.substr(0, std::min(model.find(" Build/"), model.size()));
  // Further fields may follow the model: " Pixel 7; wv" is cut to " Pixel 7" here and trimmed
  // below.
  model = model.substr(0, std::min(model.find(';'), model.size()));
  model = TrimSpaces(model);
  if (model == "K" || model == "Mobile" || model == "Tablet") return {};
  return std::string(model);
}

std::string Browser(std::string_view text) {
  if (auto v = VersionAfter(text, "Firefox/"); !v.empty()) return "Firefox " + std::string(Major(v));
  if (auto v = VersionAfter(text, "Chrome/"); !v.empty()) return "Chrome " + std::string(Major(v));
  if (auto v = VersionAfter(text, "CriOS/"); !v.empty()) return "Chrome " + std::string(Major(v));
  // Android WebView text carries "Version/" and "Safari/" beside "Chrome/", so Safari has to be
  // tried after Chrome.
  if (auto v = VersionAfter(text, "Version/"); !v.empty() && text.find("Safari/") != std::string_view::npos)
    return "Safari " + std::string(Major(v));
  return {};
}

std::string System(std::string_view text) {
  if (auto v = VersionAfter(text, "Android "); !v.empty()) return "Android " + Dotted(v);
  if (auto v = VersionAfter(text, "iPhone OS "); !v.empty()) return "iOS " + Dotted(v);
  if (auto v = VersionAfter(text, "CPU OS "); !v.empty()) return "iPadOS " + Dotted(v);
  if (auto v = VersionAfter(text, "Windows NT "); !v.empty()) return "Windows NT " + Dotted(v);
  if (auto v = VersionAfter(text, "Mac OS X "); !v.empty()) return "macOS " + Dotted(v);
  if (text.find("CrOS") != std::string_view::npos) return "ChromeOS";
  // Android text usually names Linux too, so this test must stay below the Android one.
  if (text.find("Linux") != std::string_view::npos) return "Linux";
  return "Web";
}

}  // namespace

UserAgentFacts ParseUserAgent(std::string_view userAgent) {
  UserAgentFacts facts;
  facts.model = AndroidModel(userAgent);
  if (facts.model.empty()) {
    if (userAgent.find("iPhone") != std::string_view::npos) {
      facts.model = "iPhone";
    } else if (userAgent.find("iPad") != std::string_view::npos) {
      facts.model = "iPad";
    } else {
      facts.model = "Browser";
    }
  }
  facts.operatingSystem = System(userAgent);
  if (const std::string browser = Browser(userAgent); !browser.empty())
    facts.operatingSystem += " (" + browser + ")";
  return facts;
}

}  // namespace engine
