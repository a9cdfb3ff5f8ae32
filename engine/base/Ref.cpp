// The deferred last release of counted objects.
#include "engine/base/Ref.h"

namespace eng {

void Ref::release() {
    if (--refCount_ > 0)
        return;
    if (ReleasePool::isDeferring()) {
        // Keep the object alive with the pool's reference until the scope closes.
        refCount_ = 1;
        ReleasePool::defer(this);
        return;
    }
    delete this;
}

ReleasePool::Scope::~Scope() {
    if (--depth_ == 0)
        drain();
}

void ReleasePool::drain() {
    // Destroying one object can release others (a node's children), which land in the pool
    // again only while a scope is open; drain until nothing is left either way.
    while (!pending_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(pending_);
        ++depth_;
        for (Ref* object : batch) {
            // The pool's reference is the last unless someone took the object back meanwhile.
            if (object->refCount_ == 1)
                delete object;
            else
                --object->refCount_;
        }
        --depth_;
    }
}

} // namespace eng
