/*
 * Sends redeem requests to the server and settles the balance by the answer. A submission reads
 * the balance from vexaSdk.achievementManager, builds the JSON, and keeps the item with both
 * callbacks in a shared Review that waits for the reply. SendReviewSuccess takes any answer that
 * arrived and sorts it into accepted, refused or unreadable; SendReviewFail takes a failed
 * request. Cash leaves the store only on acceptance, not when the request is sent.
 */
#include "services/vexa/VexaCallbackManager.h"

#include "platform/core/Log.h"
#include "services/vexa/VexaBase.h"
#include "services/vexa/VexaReview.h"
#include "services/vexa/VexaSdk.h"

namespace VexaNS {

void VexaCallbackManager::CollectCash(const CanShowResult& decision) {
    vexaSdk.achievementManager->AddCash(decision);
    vexaSdk.achievementManager->Save();
}

void VexaCallbackManager::SendReviewByItem(std::string email, std::string account, VexaItem item,
                                           VexaApi::ReviewSuccessDelegate success,
                                           VexaApi::ReviewFailDelegate fail) {
    VexaAchievementManager& achievements = *vexaSdk.achievementManager;
    // The balance is read here, at sending, and goes into the request beside the item; email and
    // account are moved from and must not be used below.
    const VexaReview::CashInfo cash{achievements.GetCash(item.currency), std::move(account),
                                    std::move(email)};
    const auto achievement = achievements.GetAllAchievement();
    // Built before the item is moved into the Review further down; after that move the item's
    // texts can no longer be relied on.
    const std::string json =
        VexaReview::BuildJson(vexaSdk.initInfo, vexaSdk.ApplicationIdentifier(), cash, item, achievement);
    const std::string url = vexaSdk.Settings().CashUrl();
    if (VexaBase::DebugOn()) {
        VexaBase::Log(url + " : " +
                      VexaReview::BuildLogJson(vexaSdk.initInfo, vexaSdk.ApplicationIdentifier(), cash, item,
                                               achievement));
    }
    // Both answers of this request share its item and callbacks.
    auto review =
        std::make_shared<const Review>(Review{std::move(item), std::move(success), std::move(fail)});
    // Both lambdas hold the Review by shared_ptr, so it outlives this call, but they hold this as
    // a plain pointer.
    VexaBase::HttpPostJson(
        vexaSdk, url, json, vexaSdk.Settings().transportKey,
        [this, review](std::optional<std::string> text) { SendReviewSuccess(*review, text); },
        [this, review](int64_t code, std::string text) { SendReviewFail(*review, code, text); });
}

void VexaCallbackManager::SendReviewWithAllAmount(std::string email, std::string account,
                                                  const std::string& currency,
                                                  VexaApi::ReviewSuccessDelegate success,
                                                  VexaApi::ReviewFailDelegate fail) {
    // The amount is fixed at sending. With 12.5 in the store and 3 collected while waiting,
    // acceptance subtracts 12.5 and leaves 3.
    VexaItem item{currency, "AllAmount", vexaSdk.achievementManager->GetCash(currency), {}};
    SendReviewByItem(std::move(email), std::move(account), std::move(item), std::move(success),
                     std::move(fail));
}

void VexaCallbackManager::SendReviewSuccess(const Review& review, const std::optional<std::string>& text) {
    VexaReview::Answer answer;
    if (text) {
        Core::Log::Info(*text);
        answer = VexaReview::ParseAnswer(*text);
    } else {
        answer.error = "the answer does not decrypt";
    }
    switch (answer.kind) {
        case VexaReview::Answer::Kind::Accepted: {
            VexaAchievementManager& achievements = *vexaSdk.achievementManager;
            // Subtract, keep the id and flush before the callback runs, so a handler that reads
            // the balance already sees the reduced one.
            achievements.SubCash(review.reviewItem.currency, review.reviewItem.value);
            achievements.SaveReviewID(answer.reviewId);
            achievements.Save();
            if (review.reviewSuccess) {
                review.reviewSuccess(answer.reviewId,
                                     static_cast<int32_t>(answer.timestamp));  // clamped by the parse
            }
            return;
        }
        case VexaReview::Answer::Kind::Refused:
            VexaBase::Log("review is not pass right now. reason:" + answer.msg);
            // Nothing was taken from the store at sending, so a refusal has nothing to give back.
            if (review.reviewFail) {
                review.reviewFail(-1, "review is not pass right now." + answer.msg);
            }
            return;
        case VexaReview::Answer::Kind::Unreadable:
            // The cash-out screens wait for one of the two callbacks: an answer that cannot be read
            // is a failure, and nothing is subtracted.
            Core::Log::Error("vexa: the review answer cannot be read: " + answer.error);
            if (review.reviewFail) {
                review.reviewFail(0, "review answer cannot be read");
            }
            return;
    }
}

// Passes the code and text on unchanged and leaves the store alone, so the same item can be
// submitted again.
void VexaCallbackManager::SendReviewFail(const Review& review, int64_t code, const std::string& text) {
    if (review.reviewFail) {
        review.reviewFail(code, text);
    }
}

}  // namespace VexaNS
