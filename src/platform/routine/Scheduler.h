#pragma once
/// The scheduler of timed routines. It alone decides when a routine resumes: the frame
/// loop calls resumeFrameStep() in the routine step and resumeEndOfFrame() at the end
/// of the frame. Timed waits sit in a priority queue, so a sleeping routine costs
/// nothing per frame. Main thread only; no locks.

#include "platform/routine/Routine.h"
#include "platform/routine/Wake.h"

#include <cstdint>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

class Component;

class Scheduler {
public:
    /// Tolerance of the comparison of game times, so that three frames of 0.1 s
    /// satisfy a wait of 0.3 s.
    static constexpr double kTimeTolerance = 1e-9;

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// The game time and frame number of the frame being run; set by the frame loop.
    void setNow(double time, std::int64_t frame) {
        m_time = time;
        m_frame = frame;
    }
    double now() const { return m_time; }
    std::int64_t frame() const { return m_frame; }

    /// Takes ownership of the routine, registers it under the owner (and name, empty
    /// for a start by handle) and runs it at once up to its first wait.
    RoutineHandle start(Routine routine, const Component* owner, std::string name);

    /// Stops one routine; a routine that stops itself ends at its next wait.
    void stop(RoutineHandle handle);
    /// Stops every routine of the owner started under this name.
    void stopByName(const Component* owner, std::string_view name);
    /// Stops every routine of the owner.
    void stopAll(const Component* owner);

    bool isRunning(RoutineHandle handle) const;
    /// Routines of the owner still running; with a name, only those of that name.
    std::size_t countOf(const Component* owner, std::string_view name = {}) const;
    /// Every routine still alive.
    std::size_t size() const { return m_entries.size(); }

    /// The routine step of a frame: resumes the routines whose one-frame wait began in
    /// an earlier frame and those whose seconds are due, in the order they began waiting.
    void resumeFrameStep();
    /// The end of a frame: resumes the routines that waited for it.
    void resumeEndOfFrame();

    /// When a routine next has to be resumed, for a frame loop that sleeps while nothing
    /// moves: wake::kNow when one waits for the next frame or for the end of a frame, the
    /// due time of the soonest seconds wait, or wake::kNever when every routine waits for
    /// another one or none is left.
    double nextWakeTime() const;

    // Called by the awaitables on behalf of the running routine.
    void waitSeconds(RoutineId id, double seconds);
    void waitNextFrame(RoutineId id);
    void waitEndOfFrame(RoutineId id);
    /// False when the target has already ended: the waiter goes on at once.
    bool waitRoutine(RoutineId id, RoutineHandle target);

private:
    enum class Wait : std::uint8_t { None, Seconds, Frame, EndOfFrame, Routine };

    struct Entry {
        Routine::Handle handle;
        const Component* owner = nullptr;
        std::string name;
        Wait wait = Wait::None;
        std::uint64_t waitSeq = 0;
        std::int64_t waitFrame = 0;
        bool running = false;
        bool stopRequested = false;
        std::vector<RoutineId> waiters;
    };

    struct Pending {
        std::uint64_t seq;
        RoutineId id;
    };
    struct Timed {
        double due;
        std::uint64_t seq;
        RoutineId id;
        bool operator>(const Timed& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct Framed {
        std::uint64_t seq;
        std::int64_t frame;
        RoutineId id;
    };

    Entry* find(RoutineId id);
    const Entry* find(RoutineId id) const;
    std::uint64_t beginWait(Entry& e, Wait wait);
    void resume(RoutineId id, std::uint64_t seq);
    void finish(RoutineId id, Entry& e);
    void destroyEntry(RoutineId id, Entry& e);
    void forget(const Component* owner, RoutineId id);

    double m_time = 0.0;
    std::int64_t m_frame = 0;
    RoutineId m_nextId = 1;
    std::uint64_t m_seq = 1;
    std::unordered_map<RoutineId, Entry> m_entries;
    std::unordered_map<const Component*, std::vector<RoutineId>> m_byOwner;
    std::priority_queue<Timed, std::vector<Timed>, std::greater<>> m_timed;
    std::vector<Framed> m_nextFrame;
    std::vector<Pending> m_endOfFrame;
    // Scratch buffers reused every frame, so a steady frame allocates nothing.
    std::vector<Pending> m_due;
    std::vector<Framed> m_keepFramed;
    std::vector<Timed> m_heldTimed;
    std::vector<Pending> m_endScratch;
    std::vector<RoutineId> m_idScratch;
};

} // namespace rt
