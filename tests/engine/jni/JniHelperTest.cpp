// Host-method lookup and calls: the in-process table, the VM seam, and every way a call fails.
#include "engine/jni/JniHelper.h"
#include "tests/engine/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using eng::JniArg;
using eng::JniHelper;
using eng::JniMethodInfo;

// Exercises the way from a method's class, name and signature to the host code behind it. A lookup
// fills a JniMethodInfo, and calls then go through that info to the backend, if it knows the
// method, or to a handler registered in a table. Table and backend are static and so outlive a
// test, which is why the fixture clears both after each one. Failures are checked by what is
// logged and by no handler having run.
constexpr const char* kHost = TILMORAN_HOST_CLASS;

class JniHelperTest : public ::testing::Test {
protected:
    void TearDown() override {
        JniHelper::clearHostMethods();
        JniHelper::setBackend(nullptr);
    }
};

TEST_F(JniHelperTest, FindsAndCallsHostMethodsByClassNameAndSignature) {
    int bannerShown = 0;
    // A handler returns an int even when the signature is void; callStaticVoidMethod gives the
    // caller nothing of it.
    JniHelper::registerHostMethod(kHost, "JNI_showBanner", "()V", [&](const auto&) {
        ++bannerShown;
        return 0;
    });
    JniHelper::registerHostMethod(kHost, "JNI_isRewardedVideoReady", "()I",
                                  [](const auto&) { return 1; });

    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kHost, "JNI_showBanner", "()V"));
    JniHelper::callStaticVoidMethod(info);
    JniHelper::callStaticVoidMethod(info);
    EXPECT_EQ(bannerShown, 2);

    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kHost, "JNI_isRewardedVideoReady", "()I"));
    EXPECT_EQ(JniHelper::callStaticIntMethod(info), 1);

    // A lookup holds its own copy: clearing the table afterwards does not break it.
    JniHelper::clearHostMethods();
    EXPECT_EQ(JniHelper::callStaticIntMethod(info), 1);
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kHost, "JNI_isRewardedVideoReady", "()I"));
}

TEST_F(JniHelperTest, AMissingMethodIsAFailedLookupLoggedOnce) {
    JniHelper::registerHostMethod(kHost, "JNI_IsChineseSimplified", "()I",
                                  [](const auto&) { return 1; });
    struct Case {
        const char* classPath;
        const char* name;
        const char* signature;
    };
    const Case misses[] = {
        {kHost, "JNI_isRewardedVideoReady", "()I"},
        {kHost, "JNI_IsChineseSimplified", "()V"},            // same name, other signature
        {"org/other/Host", "JNI_IsChineseSimplified", "()I"}, // same method, other class
        {kHost, "JNI_IsChineseSimplified", "()Q"},            // not a signature
    };
    // Four misses tried three times make twelve failed lookups, yet only four lines are expected:
    // one for each distinct method. The calls on the unfilled info must add none.
    LogCapture logged;
    for (const Case& miss : misses) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            JniMethodInfo info;
            EXPECT_FALSE(
                JniHelper::getStaticMethodInfo(info, miss.classPath, miss.name, miss.signature))
                << miss.name << miss.signature;
            EXPECT_FALSE(info.found);
            // Calling what was not found calls nothing and answers the failure value.
            EXPECT_EQ(JniHelper::callStaticIntMethod(info), 0);
        }
    }
    EXPECT_EQ(logged.lines.size(), std::size(misses));
}

TEST_F(JniHelperTest, ArgumentsArriveTypedAndCallsThatDoNotFitTheSignatureCallNothing) {
    std::vector<std::vector<JniArg>> received;
    // Returns 5 and not 0, since 0 is also the answer of a failed call; that way the caller can
    // tell the handler's result from a failure.
    const auto record = [&](const std::vector<JniArg>& args) {
        received.push_back(args);
        return 5;
    };
    JniHelper::registerHostMethod(kHost, "take", "(ILjava/lang/String;ZF)V", record);
    JniHelper::registerHostMethod(kHost, "count", "(Ljava/lang/String;)I", record);

    JniMethodInfo take;
    JniMethodInfo count;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(take, kHost, "take", "(ILjava/lang/String;ZF)V"));
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(count, kHost, "count", "(Ljava/lang/String;)I"));
    const std::string text = "ca-app";
    // Text may be passed as a std::string or, as in the next call, a literal; both reach the
    // handler as std::string.
    JniHelper::callStaticVoidMethod(take, 3, text, true, 0.5f);
    EXPECT_EQ(JniHelper::callStaticIntMethod(count, "literal"), 5);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], (std::vector<JniArg>{3, std::string("ca-app"), true, 0.5f}));
    EXPECT_EQ(received[1], std::vector<JniArg>{std::string("literal")});

    // Capturing starts after the two good calls. Each of the five misfits below must log one line
    // and leave received at its two entries.
    LogCapture logged;
    JniHelper::callStaticVoidMethod(take, 3, text, true);                    // too few
    JniHelper::callStaticVoidMethod(take, "3", text, true, 0.5f);            // wrong type
    // The signature asks for a boolean, and an int is not converted to one: 1 is refused where
    // true was accepted.
    JniHelper::callStaticVoidMethod(take, 3, text, 1, 0.5f);                 // int for a boolean
    EXPECT_EQ(JniHelper::callStaticIntMethod(take, 3, text, true, 0.5f), 0); // void method
    JniHelper::callStaticVoidMethod(count, "x");                             // int method
    EXPECT_EQ(received.size(), 2u);
    EXPECT_EQ(logged.lines.size(), 5u);
}

// Stands in for the VM: knows one method and counts what reaches it.
class FakeVm : public eng::JniBackend {
public:
    explicit FakeVm(int& calls) : calls(calls) {}
    bool findStaticMethod(JniMethodInfo& info) override {
        if (info.methodName != "JNI_OpenVoteUs") {
            return false;
        }
        // The counter's address serves as the method id, which lets callStaticVoidMethod check
        // that the id found here is the one handed back to it.
        info.methodId = &calls;
        return true;
    }
    void callStaticVoidMethod(const JniMethodInfo& info, const std::vector<JniArg>&) override {
        EXPECT_EQ(info.methodId, &calls);
        ++calls;
    }
    int callStaticIntMethod(const JniMethodInfo&, const std::vector<JniArg>&) override { return 9; }
    // Clears only the id, so the found flag that the test sees cleared after a release is reset by
    // JniHelper itself.
    void release(JniMethodInfo& info) override { info.methodId = nullptr; }

private:
    int& calls;
};

TEST_F(JniHelperTest, TheVmAnswersFirstAndTheTableCoversWhatItLacks) {
    int vmCalls = 0;
    int tableCalls = 0;
    // The backend is handed over for good, so the test watches it through a counter of its own
    // that the fake holds by reference.
    JniHelper::setBackend(std::make_unique<FakeVm>(vmCalls));
    // Both names go into the table, though the VM knows the first as well. One call to each must
    // then count once on either side: the VM wins where both could answer, and the table takes the
    // other.
    for (const char* name : {"JNI_OpenVoteUs", "JNI_hideBanner"}) {
        JniHelper::registerHostMethod(kHost, name, "()V", [&](const auto&) {
            ++tableCalls;
            return 0;
        });
    }

    JniMethodInfo vote;
    JniMethodInfo hide;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(vote, kHost, "JNI_OpenVoteUs", "()V"));
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(hide, kHost, "JNI_hideBanner", "()V"));
    JniHelper::callStaticVoidMethod(vote);
    JniHelper::callStaticVoidMethod(hide);
    EXPECT_EQ(vmCalls, 1);
    EXPECT_EQ(tableCalls, 1);

    JniHelper::releaseMethodInfo(vote);
    EXPECT_FALSE(vote.found);
    JniMethodInfo missing;
    // Neither the VM nor the table knows this name, so having two places to look does not turn a
    // miss into a find.
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(missing, kHost, "JNI_showBanner", "()V"));
}

} // namespace
