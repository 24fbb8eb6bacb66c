// VexaApi: the operations on the SDK object (the server-time read is in VexaApi.cpp).
#include "platform/core/Log.h"
#include "services/vexa/VexaApi.h"
#include "services/vexa/VexaSdk.h"

namespace VexaNS {
namespace {

// Looks only at whether the object exists, not at the SDK status, so balances and counters work
// before opening has finished. Callers must handle nullptr, which stands both for a missing SDK
// object and for a missing manager.
VexaAchievementManager* Achievements() {
    VexaSdk* sdk = VexaSdk::GetInstance();
    return sdk != nullptr ? sdk->achievementManager.get() : nullptr;
}

// The SDK object when the SDK is open.
VexaSdk* OpenSdk() {
    // The status is tested first and the instance may still be null, so callers test the returned
    // pointer and need no status check of their own.
    return VexaSdk::GetStatus() == VexaStatus::VEXA_OPEN ? VexaSdk::GetInstance() : nullptr;
}

}  // namespace

void VexaApi::Init(InitInfo info, OpenVexaSuccess success, OpenVexaFail fail) {
    VexaSdk::Init(std::move(info), std::move(success), std::move(fail));
}

VexaStatus VexaApi::GetVexaStatus() {
    return VexaSdk::GetStatus();
}

CanShowResult VexaApi::ShowCollectWithEvent(const std::string& currency, const std::string& name) {
    VexaSdk* sdk = OpenSdk();
    if (sdk == nullptr) {
        return CanShowResult::Fail("vexasdk is not init");
    }
    // Being open does not by itself prove that the pop manager exists, so its absence gets its own
    // failure text and the caller can tell the two refusals apart.
    if (!sdk->vexaPopManager) {
        return CanShowResult::Fail("vexaPopManager is null");
    }
    return sdk->vexaPopManager->CanShow(currency, name);
}

void VexaApi::CollectCash(const CanShowResult& decision) {
    VexaSdk* sdk = VexaSdk::GetInstance();
    // Goes through the callback manager rather than Achievements(), so it needs that manager too.
    // A lost credit is logged as an error because the caller gets no return value to notice it by.
    if (sdk == nullptr || !sdk->vexaCallbackManager) {
        Core::Log::Error("vexa: CollectCash without the SDK object; nothing is credited");
        return;
    }
    sdk->vexaCallbackManager->CollectCash(decision);
}

void VexaApi::AddCashWithType(CoinRuleType type, const std::string& currency, float value) {
    if (VexaAchievementManager* a = Achievements()) {
        a->AddCashWithType(type, currency, value);
        // The manager's own write does not flush. Without this Save the credit would wait for some
        // later flush and be lost if the app were killed first.
        a->Save();
    } else {
        Core::Log::Error("vexa: AddCashWithType without the SDK object; nothing is credited");
    }
}

float VexaApi::GetCash(const std::string& currency) {
    VexaAchievementManager* a = Achievements();
    return a != nullptr ? a->GetCash(currency) : 0.0f;
}

int32_t VexaApi::GetDayActive() {
    VexaAchievementManager* a = Achievements();
    return a != nullptr ? a->GetActiveDay() : 0;
}

void VexaApi::SetLevel(int32_t level) {
    if (VexaAchievementManager* a = Achievements()) {
        a->SetLevel(level);
        // The setter changes the stored value only; Save brings it to the file.
        a->Save();
    }
}

int32_t VexaApi::GetLevel() {
    VexaAchievementManager* a = Achievements();
    return a != nullptr ? a->GetLevel() : 0;
}

void VexaApi::SetTollgate(int32_t level) {
    if (VexaAchievementManager* a = Achievements()) {
        a->SetTollgate(level);
    }
}

int32_t VexaApi::GetTollgate() {
    VexaAchievementManager* a = Achievements();
    return a != nullptr ? a->GetTollgate() : 0;
}

void VexaApi::IncShowAdNumber() {
    if (VexaAchievementManager* a = Achievements()) {
        a->IncShowAdNumber();
        a->Save();
    }
}

int32_t VexaApi::GetShowAdNumber() {
    VexaAchievementManager* a = Achievements();
    return a != nullptr ? a->GetShowAdNumber() : 0;
}

std::optional<std::vector<std::string>> VexaApi::GetAllCurrency() {
    VexaSdk* sdk = OpenSdk();
    if (sdk == nullptr || !sdk->vexaConfig) {
        return std::nullopt;
    }
    return sdk->vexaConfig->GetAllCurrency();
}

const std::vector<VexaItem>* VexaApi::GetAllItems(const std::string& currency) {
    VexaSdk* sdk = OpenSdk();
    if (sdk == nullptr || !sdk->vexaConfig) {
        return nullptr;
    }
    // The pointer refers into the configuration held by the SDK object, so callers read through it
    // and must not free it.
    return sdk->vexaConfig->GetAllItems(currency);
}

std::optional<VexaItem> VexaApi::GetVexaItemByIndex(const std::string& currency, int32_t index) {
    const std::vector<VexaItem>* items = GetAllItems(currency);
    // The null test has to come first because the size is read through the pointer. With 3 items,
    // index 2 gives the last one and index 3 gives none.
    if (items == nullptr || index < 0 || static_cast<std::size_t>(index) >= items->size()) {
        return std::nullopt;
    }
    // Returns a copy, so the caller can change it or hand it to SendReviewByItem without touching
    // the configured item.
    return (*items)[static_cast<std::size_t>(index)];
}

void VexaApi::SendReviewByItem(std::string email, std::string account, VexaItem item,
                               ReviewSuccessDelegate success, ReviewFailDelegate fail) {
    VexaSdk* sdk = OpenSdk();
    if (sdk == nullptr) {
        return;
    }
    // The strings, the item and both callbacks are moved on, so nothing here may use them after
    // this call.
    sdk->vexaCallbackManager->SendReviewByItem(std::move(email), std::move(account), std::move(item),
                                               std::move(success), std::move(fail));
}

void VexaApi::SendReviewWithAllAmount(std::string email, std::string account, const std::string& currency,
                                      ReviewSuccessDelegate success, ReviewFailDelegate fail) {
    VexaSdk* sdk = OpenSdk();
    if (sdk == nullptr) {
        return;
    }
    sdk->vexaCallbackManager->SendReviewWithAllAmount(std::move(email), std::move(account), currency,
                                                      std::move(success), std::move(fail));
}

}  // namespace VexaNS
