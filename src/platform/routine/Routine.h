#pragma once
/// A timed routine: a C++20 coroutine owned by a component and resumed only by the
/// frame loop's scheduler. A function returning Routine is written with co_await on
/// the waits of WaitSeconds.h, NextFrame.h, EndOfFrame.h and WaitRoutine.h.
///
/// A Routine object owns its coroutine frame until it is handed to the scheduler
/// (Component::startRoutine); one that is never started frees its frame when it dies.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace rt {

class Scheduler;

using RoutineId = std::uint64_t;

/// Names one started routine; stays valid (and harmless) after the routine ended.
struct RoutineHandle {
    RoutineId id = 0;
    bool valid() const { return id != 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        RoutineId id = 0;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Suspended at creation so that the scheduler registers it before its first step.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    explicit operator bool() const { return static_cast<bool>(m_handle); }
    /// Gives the frame away (to the scheduler).
    Handle release() { return std::exchange(m_handle, {}); }

private:
    void destroy() {
        if (m_handle) {
            m_handle.destroy();
            m_handle = {};
        }
    }
    Handle m_handle;
};

} // namespace rt
