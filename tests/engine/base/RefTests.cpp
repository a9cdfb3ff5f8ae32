// Reference counting and the deferred last release.
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace {

// Counts destructions in an int that outlives the object, to pin down when a last release destroys
// it: at once outside a ReleasePool scope, at the end of the outermost scope inside one.
struct Probe : eng::Ref {
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }
    int* deaths_;
};

TEST(Ref, LastReleaseOutsideAScopeDestroysAtOnce) {
    int deaths = 0;
    {
        auto p = eng::makeRef<Probe>(&deaths);
        eng::RefPtr<Probe> copy = p;
        EXPECT_EQ(p->getReferenceCount(), 2u);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, LastReleaseInsideAScopeWaitsForItsEnd) {
    int deaths = 0;
    {
        eng::ReleasePool::Scope outer;
        {
            eng::ReleasePool::Scope inner;
            auto p = eng::makeRef<Probe>(&deaths);
        }
        EXPECT_EQ(deaths, 0) << "inner scopes do not drain";
    }
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, ObjectTakenBackBeforeTheScopeEndsSurvives) {
    int deaths = 0;
    eng::RefPtr<Probe> rescued;
    {
        eng::ReleasePool::Scope scope;
        Probe* raw = nullptr;
        {
            auto p = eng::makeRef<Probe>(&deaths);
            raw = p.get();
        }
        // The count has already dropped to zero, but the scope still keeps the object alive, so
        // raw can be taken back; the pool must then leave it alone.
        rescued = raw;
    }
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(rescued->getReferenceCount(), 1u);
    rescued = nullptr;
    EXPECT_EQ(deaths, 1);
}

} // namespace
