/*
 * Turns each impact or result call into one haptic preset, limited by switches and a time guard.
 * The public impact calls all end in Vibrate, which checks the switches, then the guard time
 * stored for the preset and key, and only then plays.
 */
#include "services/VibrationManager.h"

#include "platform/core/World.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"

namespace Brenvik::Toolvane {

using engine::HapticPreset;

void VibrationManager::Awake() {
  if (QXMANAGER) QXMANAGER->vibrationManager = this;
}

engine::Haptics& VibrationManager::Facility() {
  // The world is asked on every call, so a facility added later takes over; the fallback is built
  // once, on first need.
  if (auto* haptics = GetWorld().GetSystem<engine::Haptics>()) return *haptics;
  if (!_recordingOnly) _recordingOnly = std::make_unique<engine::Haptics>(false);
  return *_recordingOnly;
}

bool VibrationManager::CanVibrate() const {
  const QXManager* root = QXMANAGER.Get();
  return root && root->qxConfig.Vibration && root->dataManager && root->dataManager->GetVibration();
}

void VibrationManager::Vibrate(HapticPreset preset, float delta, std::string_view key) {
  if (!CanVibrate()) return;
  // The preset is part of the guard, so a light and a heavy impact with the same key do not block
  // each other.
  std::string guard = std::string(engine::HapticPresetName(preset)) + "-" + std::string(key);
  const double now = GetWorld().GetTime().GameTime();
  // A play at 2.0 s with a delta of 0.5 stores 2.5: a call at 2.4 is dropped, one at exactly 2.5
  // plays. Dropped calls leave the stored time alone.
  if (const auto found = _vibrations.find(guard); found != _vibrations.end() && now < found->second) return;
  _vibrations[std::move(guard)] = now + delta;
  Facility().Play(preset);
}

void VibrationManager::SoftImpact(float delta, std::string_view key) {
  Vibrate(HapticPreset::Soft, delta, key);
}
void VibrationManager::LightImpact(float delta, std::string_view key) {
  Vibrate(HapticPreset::Light, delta, key);
}
void VibrationManager::MediumImpact(float delta, std::string_view key) {
  Vibrate(HapticPreset::Medium, delta, key);
}
void VibrationManager::HeavyImpact(float delta, std::string_view key) {
  Vibrate(HapticPreset::Heavy, delta, key);
}
void VibrationManager::RigidImpact(float delta, std::string_view key) {
  Vibrate(HapticPreset::Rigid, delta, key);
}
void VibrationManager::Failure(float delta, std::string_view key) {
  Vibrate(HapticPreset::Failure, delta, key);
}
void VibrationManager::Selection(float delta, std::string_view key) {
  Vibrate(HapticPreset::Selection, delta, key);
}
void VibrationManager::Success(float delta, std::string_view key) {
  Vibrate(HapticPreset::Success, delta, key);
}
void VibrationManager::Warning(float delta, std::string_view key) {
  Vibrate(HapticPreset::Warning, delta, key);
}

void VibrationManager::SmartImpact(float impact, float delta, std::string_view key) {
  // The bounds are exclusive: 0.66f itself is medium and 0.33f light, as are zero and negative
  // values.
  if (impact > 0.66f)
    HeavyImpact(delta, key);
  else if (impact > 0.33f)
    MediumImpact(delta, key);
  else
    LightImpact(delta, key);
}

}  // namespace Brenvik::Toolvane
