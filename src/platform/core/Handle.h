#pragma once
/// Handles that know when their target is gone. Scene objects and components hand
/// out a lifetime token; a handle keeps a weak reference to it, so a component that
/// holds a handle to a destroyed object sees "missing", never a dangling pointer.

#include <memory>
#include <stdexcept>
#include <string>

namespace rt {

/// Thrown when code goes through a handle whose target is missing. The engine
/// catches it at every call into a component and logs it, as a null reference.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Owned by every object that handles may point to; reset when the object dies.
class Lifetime {
public:
    Lifetime() : m_token(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    std::weak_ptr<char> token() const { return m_token; }
    void end() { m_token.reset(); }

private:
    std::shared_ptr<char> m_token;
};

/// A weak, copyable reference to a T that owns a Lifetime (reached with lifetime()).
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { reset(target); }
    template <class U> Handle(const Handle<U>& other) {
        if (U* u = other.get()) {
            reset(static_cast<T*>(u));
        }
    }

    void reset(T* target = nullptr) {
        m_ptr = target;
        m_token = target ? target->lifetime().token() : std::weak_ptr<char>{};
    }

    /// The target, or nullptr when unset or destroyed.
    T* get() const { return (m_ptr && !m_token.expired()) ? m_ptr : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }

    /// True when the handle was set to something that has since been destroyed.
    bool destroyed() const { return m_ptr != nullptr && m_token.expired(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T& deref() const {
        T* p = get();
        if (!p) {
            throw MissingReferenceError(m_ptr ? "the referenced object has been destroyed"
                                              : "the reference is not set");
        }
        return *p;
    }

    T* m_ptr = nullptr;
    std::weak_ptr<char> m_token;
};

} // namespace rt
