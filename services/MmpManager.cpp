/*
 * Fans attribution calls out to a list of adaptors that Awake fills from the configuration. The
 * list stays empty when the SDK is switched off, which turns each forwarding call into a no-op.
 * Events and consent are passed on whether or not Init has run.
 */
#include "services/MmpManager.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "services/MmpBaseManager.h"
#include "services/QXManager.h"

namespace Brenvik::Toolvane {

void MmpManager::VisitFields(engine::FieldVisitor& fields) {
  fields("attributionAdaptor", attributionAdaptor);
}

void MmpManager::Awake() {
  if (!QXMANAGER) return;
  QXMANAGER->mmpManager = this;
  if (QXMANAGER->qxConfig.UseTenjin && attributionAdaptor) _mmps.push_back(attributionAdaptor);
  // Must follow the push_back above, since the directory reaches only adaptors already listed.
  SetDataDirectory(QXMANAGER->DataDirectory());
}

void MmpManager::Init() {
  for (const auto& adaptor : _mmps) {
    if (!adaptor) continue;
    adaptor->GetGameObject().SetActive(true);
    adaptor->Init();
  }
  // Listeners run while IsInit() still returns its earlier value.
  OnMmpsInit.Raise();
  _isInit = true;
}

void MmpManager::SendEvent(std::string_view eventName) {
  for (const auto& adaptor : _mmps)
    if (adaptor) adaptor->SendEvent(eventName);
}

void MmpManager::SetConsent(bool consent) {
  for (const auto& adaptor : _mmps)
    if (adaptor) adaptor->SetConsent(consent);
}

void MmpManager::SetDataDirectory(const std::filesystem::path& directory) {
  for (const auto& adaptor : _mmps)
    if (adaptor) adaptor->SetDataDirectory(directory);
}

}  // namespace Brenvik::Toolvane
