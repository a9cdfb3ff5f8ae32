// The ad facade and the host services reach the host's static methods, and fail quietly.
#include "host/AdManagerAndroid.h"
#include "host/AndroidUtils.h"
#include "host/CommonAd.h"
#include "services/FindUtils.h"
#include "tests/services/ServicesFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using servicestest::kHostClass;

// Stands in for the host: the methods registered through answer() append their names to the calls
// list, which the tests compare with what they expected. The handlers keep a pointer to this
// fixture, so they must not be called once it is gone.
class HostBridgeTest : public servicestest::ServicesTest {
protected:
    // Answers the method with the given signature and records its calls.
    void answer(const std::string& method, const std::string& signature, int result = 0) {
        // The name and the signature are registered together, and the handler copies both the name
        // and the result because it runs after answer() has returned. It also expects no
        // arguments, so a facade that passed any would fail the test.
        eng::JniHelper::registerHostMethod(kHostClass, method, signature,
                                           [this, method, result](const auto& args) {
                                               EXPECT_TRUE(args.empty());
                                               calls.push_back(method);
                                               return result;
                                           });
    }
    void answerEverything() {
        for (const char* method :
             {"JNI_showBanner", "JNI_hideBanner", "JNI_showFullScreenAd", "JNI_showRewardedVideo",
              "JNI_OpenVoteUs", "JNI_showMoreGames", "JNI_showLeaderboard"}) {
            answer(method, "()V");
        }
        answer("JNI_isRewardedVideoReady", "()I", 1);
        answer("JNI_IsChineseSimplified", "()I", 1);
    }
    std::vector<std::string> calls;
};

// One row of the table: a facade call with any result dropped, and the name that a failure prints.
struct Operation {
    const char* name;
    std::function<void()> run;
    const char* hostMethod; // "" for operations the Android host never hears of
};

// Several facades end in the same host method, such as the three ways to ask whether a rewarded
// video is ready, so each entry point has its own row. Rows with an empty host method are still
// run, to show that they call none of the registered methods.
const Operation kOperations[] = {
    {"AdManagerAndroid::showBannerAd", [] { AdManagerAndroid::showBannerAd(); }, "JNI_showBanner"},
    {"AdManagerAndroid::hideBannerAd", [] { AdManagerAndroid::hideBannerAd(); }, "JNI_hideBanner"},
    {"AdManagerAndroid::showFullScreenAd", [] { AdManagerAndroid::showFullScreenAd(); },
     "JNI_showFullScreenAd"},
    {"AdManagerAndroid::showRewardedVideo", [] { AdManagerAndroid::showRewardedVideo(); },
     "JNI_showRewardedVideo"},
    {"AdManagerAndroid::isRewardedVideoReady", [] { AdManagerAndroid::isRewardedVideoReady(); },
     "JNI_isRewardedVideoReady"},
    {"AndroidUtils::showVoteUs", [] { AndroidUtils::showVoteUs(); }, "JNI_OpenVoteUs"},
    {"AndroidUtils::showMoreGames", [] { AndroidUtils::showMoreGames(); }, "JNI_showMoreGames"},
    {"AndroidUtils::showLeaderboard", [] { AndroidUtils::showLeaderboard(); },
     "JNI_showLeaderboard"},
    {"AndroidUtils::isChineseSimplified", [] { AndroidUtils::isChineseSimplified(); },
     "JNI_IsChineseSimplified"},
    {"CommonAd::showBannerAd", [] { CommonAd::showBannerAd(); }, "JNI_showBanner"},
    {"CommonAd::hideBannerAd", [] { CommonAd::hideBannerAd(); }, "JNI_hideBanner"},
    {"CommonAd::showFullScreenAd", [] { CommonAd::showFullScreenAd(); }, "JNI_showFullScreenAd"},
    {"CommonAd::isRewardedVideoReady", [] { CommonAd::isRewardedVideoReady(); },
     "JNI_isRewardedVideoReady"},
    {"CommonAd::showRewardedVideo", [] { CommonAd::showRewardedVideo(); }, "JNI_showRewardedVideo"},
    {"CommonAd::initFullScreenAd", [] { CommonAd::initFullScreenAd(AdType::Interstitial); }, ""},
    {"CommonAd::initAd", [] { CommonAd::initAd(); }, ""},
    {"FindUtils::initAd", [] { FindUtils::initAd(); }, ""},
    {"AdManagerAndroid::setAdMobInfo", [] { AdManagerAndroid::setAdMobInfo("a", "b", 5); }, ""},
    {"AdManagerAndroid::setChartBoostInfo", [] { AdManagerAndroid::setChartBoostInfo("a", "b"); },
     ""},
    {"AdManagerAndroid::cacheFullScreenAd", [] { AdManagerAndroid::cacheFullScreenAd(2); }, ""},
};

TEST_F(HostBridgeTest, EachOperationCallsItsHostMethodOnce) {
    answerEverything();
    UserData::sharedUserData()->init();
    for (const Operation& op : kOperations) {
        // Without this, calls left by earlier rows would count against the current one.
        calls.clear();
        op.run();
        // The whole list is compared, so a missing call, a repeated one or a call to another
        // method fails. For showBannerAd the list must be exactly one JNI_showBanner; for initAd
        // it must be empty.
        const std::vector<std::string> expected =
            *op.hostMethod ? std::vector<std::string>{op.hostMethod} : std::vector<std::string>{};
        EXPECT_EQ(calls, expected) << op.name;
    }
}

TEST_F(HostBridgeTest, AHostWithoutTheMethodsMakesEveryOperationANoOp) {
    UserData::sharedUserData()->init();
    // A method under the wrong signature is as good as missing.
    answer("JNI_showBanner", "()I", 1);
    // The two signatures are swapped on purpose: the banner call returns nothing and the question
    // returns an int, so neither registration may be reached.
    answer("JNI_isRewardedVideoReady", "()V");
    for (const Operation& op : kOperations) {
        op.run();
    }
    // The list is not cleared between rows here, so one check covers the whole table.
    EXPECT_TRUE(calls.empty());
    // A question that gets no answer from the host reads as no.
    EXPECT_FALSE(CommonAd::isRewardedVideoReady());
    EXPECT_FALSE(AndroidUtils::isChineseSimplified());
    EXPECT_TRUE(CommonAd::showFullScreenAd()) << "callers go on whether or not an ad shows";
}

TEST_F(HostBridgeTest, QuestionsAreYesForAnyNonZeroAnswer) {
    // The values -1 and 7 rule out a facade that compares with 1 or tests for a positive number.
    const struct {
        int answer;
        bool yes;
    } cases[] = {{0, false}, {1, true}, {-1, true}, {7, true}};
    for (const auto& c : cases) {
        // Registering the same name and signature again has to replace the previous answer, or
        // later cases would still see the first one.
        answer("JNI_isRewardedVideoReady", "()I", c.answer);
        answer("JNI_IsChineseSimplified", "()I", c.answer);
        EXPECT_EQ(CommonAd::isRewardedVideoReady(), c.yes) << c.answer;
        EXPECT_EQ(AdManagerAndroid::isRewardedVideoReady(), c.yes) << c.answer;
        EXPECT_EQ(AndroidUtils::isChineseSimplified(), c.yes) << c.answer;
    }
}

// Only the length and the alphabet of the two values are checked: 24 and 40 characters, all
// hexadecimal digits.
TEST(AdSettings, TheBuiltInAdNetworkValuesHaveTheirStatedShape) {
    const std::string appId = CommonAd::getChartBoostAppId();
    const std::string signature = CommonAd::getChartBoostAppSignature();
    EXPECT_EQ(appId.size(), 24u);
    EXPECT_EQ(signature.size(), 40u);
    // An empty text would pass this check as well, since it has no character outside the set; the
    // size checks above rule that out.
    const auto isHex = [](const std::string& text) {
        return text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    };
    EXPECT_TRUE(isHex(appId));
    EXPECT_TRUE(isHex(signature));
}

} // namespace
