// JniHelper over a real Java VM created in this process, calling the JDK's own static methods:
// lookups, arguments, results, exceptions, and threads the VM did not start.
#include "engine/jni/JavaVm.h"
#include "engine/jni/JniHelper.h"

#include <gtest/gtest.h>

#include <jni.h>

#include <string>
#include <thread>

namespace {

using eng::JniHelper;
using eng::JniMethodInfo;

// One VM per process: a VM cannot be created again once destroyed, so it lives until exit.
JavaVM* vm() {
    static JavaVM* created = [] {
        JavaVMOption options[] = {{const_cast<char*>("-Xcheck:jni"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = 1;
        args.options = options;
        JavaVM* javaVm = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&javaVm, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        eng::jvm::installVm(javaVm, {"java/lang/Integer", "java/lang/Thread"});
        return javaVm;
    }();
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

} // namespace
