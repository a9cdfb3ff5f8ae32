// Intrusive reference counting for everything the scene graph owns, with a deferred last release.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

// A counted object. It is born with one reference, which the creator hands to a RefPtr (see
// RefPtr::adopt). When the last reference goes while a ReleasePool::Scope is open (the Director
// keeps one open for the whole of a frame, the event dispatcher one for each touch), the object
// is not destroyed at once but at the end of that scope, so that a node may remove itself from
// inside its own callback and still run the rest of it.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refCount_; }
    void release();
    unsigned getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    friend class ReleasePool;
    unsigned refCount_ = 1;
};

// Holds objects whose last reference went inside an open scope and destroys them when the
// outermost scope closes. Objects that regained a reference meanwhile survive.
class ReleasePool {
public:
    class Scope {
    public:
        Scope() { ++depth_; }
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    static bool isDeferring() { return depth_ > 0; }
    // Destroys everything pending now; used by the Director between frames and on reset.
    static void drain();
    static std::size_t getPendingCount() { return pending_.size(); }

private:
    friend class Ref;
    static void defer(Ref* object) { pending_.push_back(object); }
    static inline int depth_ = 0;
    static inline std::vector<Ref*> pending_;
};

// An owning handle to a Ref. Converts to a plain pointer so that handles can be passed wherever
// the engine takes a T*; the callee retains what it keeps.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Shares ownership of an object someone else already holds.
    RefPtr(T* object) : ptr_(object) {
        if (ptr_)
            ptr_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
    RefPtr(RefPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& other) : RefPtr(static_cast<T*>(other.get())) {}
    template <class U> RefPtr(RefPtr<U>&& other) noexcept : ptr_(other.detach()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(ptr_, other.ptr_);
        return *this;
    }

    // Takes over the reference a freshly constructed object is born with.
    static RefPtr adopt(T* fresh) {
        RefPtr p;
        p.ptr_ = fresh;
        return p;
    }

    void reset() {
        if (T* old = std::exchange(ptr_, nullptr))
            old->release();
    }
    // Gives up ownership without releasing; the caller now owns the reference.
    T* detach() { return std::exchange(ptr_, nullptr); }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    operator T*() const { return ptr_; }

private:
    T* ptr_ = nullptr;
};

// Constructs a T and adopts the reference it is born with.
template <class T, class... Args> RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

// Constructs a T, runs its init() and returns it, or none when init fails: the shape of every
// create() in the engine and the game.
template <class T> RefPtr<T> createAndInit() {
    auto object = makeRef<T>();
    if (!object->init())
        return nullptr;
    return object;
}

} // namespace eng

// Declares `static RefPtr<T> create()` for a class whose init() takes no arguments.
#define ENG_CREATE_FUNC(T)                                                                         \
    static ::eng::RefPtr<T> create() {                                                             \
        return ::eng::createAndInit<T>();                                                          \
    }
