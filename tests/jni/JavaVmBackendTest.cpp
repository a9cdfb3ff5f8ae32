// JniHelper over a real Java VM created in this process: the JDK's own static methods for
// lookups, arguments, results, exceptions and threads the VM did not start; the test's host
// class for every host operation the game makes.
#include "engine/jni/JavaVm.h"
#include "engine/jni/JniHelper.h"
#include "engine/log/Log.h"
#include "host/AdManagerAndroid.h"
#include "host/AndroidUtils.h"
#include "host/HostBridge.h"
#include "tests/jni/TestVm.h"

#include <gtest/gtest.h>

#include <jni.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#ifndef TILMORAN_TEST_HOST_CLASSES
#error "TILMORAN_TEST_HOST_CLASSES names the compiled Java host of the tests"
#endif

namespace {

using eng::JniHelper;
using eng::JniMethodInfo;

JavaVM* vm() {
    static JavaVM* created = testvm::createTestVm(
        TILMORAN_TEST_HOST_CLASSES, {"java/lang/Integer", "java/lang/Thread",
                                     hostbridge::kHostClass, "tilmorantest/HostCalls"});
    return created;
}

class JavaVmBackend : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(vm(), nullptr) << "no Java VM could be created"; }
};

int parseInt(const std::string& text) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, "java/lang/Integer", "parseInt",
                                        "(Ljava/lang/String;)I"))
        return -1;
    const int value = JniHelper::callStaticIntMethod(info, text);
    JniHelper::releaseMethodInfo(info);
    return value;
}

int javaThreadCount() {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, "java/lang/Thread", "activeCount", "()I"))
        return -1;
    const int count = JniHelper::callStaticIntMethod(info);
    JniHelper::releaseMethodInfo(info);
    return count;
}

TEST_F(JavaVmBackend, CallsStaticMethodsWithStringArgumentsAndIntResults) {
    EXPECT_EQ(parseInt("42"), 42);
    EXPECT_EQ(parseInt("-7"), -7);
    // Digits beyond ASCII go through the UTF-16 conversion intact.
    EXPECT_EQ(parseInt("\xd9\xa3"), 3) << "ARABIC-INDIC DIGIT THREE";
}

// What the VM answers with an exception is cleared on the spot: the next call works and no
// -Xcheck:jni warning is printed (the test fails on one).
TEST_F(JavaVmBackend, AThrowingMethodAnswersTheFailureValueAndLeavesNothingPending) {
    EXPECT_EQ(parseInt("not a number"), 0);
    EXPECT_EQ(parseInt("12"), 12);
    JNIEnv* env = eng::jvm::getEnv();
    ASSERT_NE(env, nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JavaVmBackend, OnlyClassesResolvedAtLoadAndExistingMethodsAreFound) {
    JniMethodInfo info;
    // java/lang/Math exists, but it was not resolved when the VM was installed: on a device a
    // later lookup may not find an app's class either, so none is made.
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "java/lang/Math", "abs", "(I)I"));
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "java/lang/Integer", "noSuchMethod", "()I"));
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "java/lang/Integer", "parseInt", "()I"));
    EXPECT_EQ(parseInt("5"), 5) << "failed lookups leave nothing pending";
}

// A missing method is one line however often it is looked up (the host is asked the same
// questions again and again), and none for a caller that reports missing methods itself.
TEST_F(JavaVmBackend, AMissingMethodIsOneLineAndAQuietLookupNone) {
    std::vector<std::string> lines;
    eng::setLogSink([&lines](eng::LogLevel, std::string_view tag, std::string_view message) {
        lines.push_back(std::string(tag) + ": " + std::string(message));
    });
    JniMethodInfo info;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(
            JniHelper::getStaticMethodInfo(info, "java/lang/Integer", "missingTwice", "()V"));
    EXPECT_FALSE(
        JniHelper::findStaticMethodInfo(info, "java/lang/Integer", "missingQuietly", "()V"));
    eng::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines.back());
    EXPECT_NE(lines[0].find("missingTwice"), std::string::npos) << lines[0];
    EXPECT_EQ(parseInt("5"), 5) << "nothing left pending";
}

// A thread the VM did not start is attached when it calls, and detached again when it ends;
// many calls from it do not pile up local references.
TEST_F(JavaVmBackend, NativeThreadsAreAttachedWhileTheyLive) {
    const int before = javaThreadCount();
    ASSERT_GT(before, 0);
    int during = 0;
    int sum = 0;
    std::thread worker([&] {
        during = javaThreadCount();
        for (int i = 0; i < 2000; ++i)
            sum += parseInt("1");
    });
    worker.join();
    EXPECT_EQ(during, before + 1);
    EXPECT_EQ(sum, 2000);
    EXPECT_EQ(javaThreadCount(), before) << "the ended thread was detached";
}

int hostCallCount(const std::string& method) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, "tilmorantest/HostCalls", "count",
                                        "(Ljava/lang/String;)I"))
        return -1;
    const int count = JniHelper::callStaticIntMethod(info, method);
    JniHelper::releaseMethodInfo(info);
    return count;
}

void setHostAnswer(const char* setter, bool yes) {
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "tilmorantest/HostCalls", setter, "(Z)V"));
    JniHelper::callStaticVoidMethod(info, yes);
    JniHelper::releaseMethodInfo(info);
}

// Every operation the game asks of the host reaches the host class's method of that name under
// the signature the host declares, once per call, and the questions carry the host's answer.
TEST_F(JavaVmBackend, EveryHostOperationReachesItsJavaMethod) {
    const struct {
        const char* method;
        std::function<void()> run;
    } operations[] = {
        {"JNI_showBanner", [] { AdManagerAndroid::showBannerAd(); }},
        {"JNI_hideBanner", [] { AdManagerAndroid::hideBannerAd(); }},
        {"JNI_showFullScreenAd", [] { AdManagerAndroid::showFullScreenAd(); }},
        {"JNI_showRewardedVideo", [] { AdManagerAndroid::showRewardedVideo(); }},
        {"JNI_isRewardedVideoReady", [] { AdManagerAndroid::isRewardedVideoReady(); }},
        {"JNI_OpenVoteUs", [] { AndroidUtils::showVoteUs(); }},
        {"JNI_IsChineseSimplified", [] { AndroidUtils::isChineseSimplified(); }},
    };
    for (const auto& op : operations) {
        const int before = hostCallCount(op.method);
        op.run();
        EXPECT_EQ(hostCallCount(op.method), before + 1) << op.method;
    }
    for (bool yes : {true, false}) {
        setHostAnswer("setVideoReady", yes);
        setHostAnswer("setChineseSimplified", yes);
        EXPECT_EQ(AdManagerAndroid::isRewardedVideoReady(), yes);
        EXPECT_EQ(AndroidUtils::isChineseSimplified(), yes);
    }
}

} // namespace
