#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/BaseManager.h"

namespace Brenvik::Toolvane {

class QXConfig;

// Puts each installation once, at random with equal shares, into one A/B test group: "control" or one
// of the configuration's ABSamples. The stored sample is the test version, "-" and the group
// ("1-control"), so a new ABVersion sorts players again while an old sample is kept as it was. The
// empty sample means no test runs for this player. Test builds may force a group without storing it.
class ABTestingManager final : public BaseManager {
  ENGINE_COMPONENT(ABTestingManager)

  static constexpr std::string_view CONTROL = "control";

  // A uniform number in [0, 1]; the world's generator unless replaced.
  using RandomSource = std::function<float()>;

  void Awake() override;
  void Start() override;

  // The player's sample, assigned on the first call.
  std::string GetPlayerSample();
  bool IsPlayerSample(std::string_view name);
  // The sample is of the current test version and contains `name` anywhere.
  bool IsPlayerSampleContains(std::string_view name);
  // `sample` trimmed, prefixed with the test version and "-" unless `allVersion`.
  std::string ConvertSample(std::string_view sample, bool allVersion = false) const;
  // The converted groups, "control" first; empty when no group is configured.
  std::vector<std::string> GetABSamples() const;
  float GetABPercent() const;
  // Stores a sample picked with equal shares when none is stored.
  void GenerateSample();

  // Stores `sample`, or deletes the stored one when absent.
  void SetSample(const std::optional<std::string>& sample);
  std::string GetSample() const;
  bool IsSample() const;

  void SetRandomSource(RandomSource source) { _random = std::move(source); }
  // Forgets this run's sample and answers, so the next question reads the store and the configuration
  // again (after either changed while running).
  void ClearCache();

 private:
  const QXConfig* Config() const;
  std::string VersionPrefix() const;

  std::optional<std::string> _sample;
  std::map<std::string, bool, std::less<>> _results;
  RandomSource _random;
};

}  // namespace Brenvik::Toolvane
