/*
 * Assigns the player to an A/B group and answers questions about it. GetPlayerSample leads the
 * way: it returns the cached _sample or lets GenerateSample draw and store one, then reads it back
 * from the data service on QXMANAGER. IsPlayerSample also keeps its answers by name in _results,
 * so ClearCache has to follow a change of the store or configuration before the new state is seen.
 */
#include "services/ABTestingManager.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"

namespace Brenvik::Toolvane {
namespace {

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(kSpace);
  // Text made only of white space has no first character to keep and gives an empty view; without
  // this return the length below would be computed from npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

void ABTestingManager::Awake() {
  if (QXMANAGER) QXMANAGER->abTestingManager = this;
}

void ABTestingManager::Start() {
  const QXConfig* config = Config();
  if (config && config->ABDebugLog) engine::LogInfo("[AB Testing] : " + GetPlayerSample());
}

const QXConfig* ABTestingManager::Config() const {
  return QXMANAGER ? &QXMANAGER->qxConfig : nullptr;
}

std::string ABTestingManager::VersionPrefix() const {
  const QXConfig* config = Config();
  // Without a configuration the version counts as 1, which gives the prefix "1-".
  return std::to_string(config ? config->ABVersion : 1u) + "-";
}

std::string ABTestingManager::ConvertSample(std::string_view sample, bool allVersion) const {
  // With version 2, " blue " becomes "2-blue", or just "blue" when allVersion is set.
  const std::string trimmed(Trim(sample));
  return allVersion ? trimmed : VersionPrefix() + trimmed;
}

std::vector<std::string> ABTestingManager::GetABSamples() const {
  std::vector<std::string> groups;
  const QXConfig* config = Config();
  // A control group alone would be no test, so without configured samples not even "control" is
  // returned.
  if (!config || config->ABSamples.empty()) return groups;
  groups.push_back(ConvertSample(CONTROL));
  for (const std::string& name : config->ABSamples) groups.push_back(ConvertSample(name));
  return groups;
}

float ABTestingManager::GetABPercent() const {
  const auto groups = GetABSamples().size();
  return groups == 0 ? 0.0f : 1.0f / static_cast<float>(groups);
}

void ABTestingManager::GenerateSample() {
  // A stored sample is not drawn again, which keeps the player in one group from run to run.
  if (IsSample()) return;
  const std::vector<std::string> groups = GetABSamples();
  const float r = _random ? _random() : GetWorld().GetRandom().Range(0.0f, 1.0f);
  std::string pick;
  const auto n = static_cast<float>(groups.size());
  // Each group owns an equal slice of the range. With three groups a draw of 0.5 fails against 1/3
  // and passes against 2/3, so the second group is picked.
  for (std::size_t i = 0; i < groups.size() && pick.empty(); ++i)
    if (r < static_cast<float>(i + 1) / n) pick = groups[i];
  // The draw includes 1, which the strict test above gives no group: that player joins the last one
  // rather than running without a test.
  if (pick.empty() && !groups.empty()) pick = groups.back();
  // With no groups the pick is still empty and is handed on as the sample for a player without a
  // test.
  SetSample(pick);
}

std::string ABTestingManager::GetPlayerSample() {
  if (_sample) return *_sample;
  GenerateSample();
  // The sample is read back from the store, so without a data service the draw is lost and the
  // result is the empty sample.
  _sample = GetSample();
  const QXConfig* config = Config();
  // The forced sample replaces only the cached value, after the normal draw, so the store keeps
  // the group the player really belongs to.
  if (QXManager::IsTestBuild() && config && !config->ABForcedSample.empty())
    _sample = ConvertSample(config->ABForcedSample);
  return *_sample;
}

void ABTestingManager::ClearCache() {
  _sample.reset();
  _results.clear();
}

bool ABTestingManager::IsPlayerSample(std::string_view name) {
  // Answers are filed under the name as it was passed, before trimming, so " blue" and "blue" have
  // separate entries with equal answers.
  if (const auto known = _results.find(name); known != _results.end()) return known->second;
  const bool result = GetPlayerSample() == ConvertSample(name);
  _results.emplace(std::string(name), result);
  return result;
}

bool ABTestingManager::IsPlayerSampleContains(std::string_view name) {
  const std::string sample = GetPlayerSample();
  // The dash belongs to the prefix: "1-" does not match a sample such as "10-blue", as a bare "1"
  // would.
  return sample.starts_with(VersionPrefix()) && sample.find(name) != std::string::npos;
}

void ABTestingManager::SetSample(const std::optional<std::string>& sample) {
  QXDataManager* data = QXMANAGER ? QXMANAGER->dataManager.Get() : nullptr;
  if (!data) {
    engine::LogWarning("[AB Testing] : no data service on the root: the sample is not kept");
    return;
  }
  if (sample)
    data->SetPlayerSample(*sample);
  else
    data->DeletePlayerSample();
}

std::string ABTestingManager::GetSample() const {
  QXDataManager* data = QXMANAGER ? QXMANAGER->dataManager.Get() : nullptr;
  return data ? data->GetPlayerSample() : std::string();
}

bool ABTestingManager::IsSample() const {
  QXDataManager* data = QXMANAGER ? QXMANAGER->dataManager.Get() : nullptr;
  return data && data->HasPlayerSample();
}

}  // namespace Brenvik::Toolvane
