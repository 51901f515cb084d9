/*
 * Runs coroutines through their waits: start() runs a routine to its first suspension, the wait
 * functions queue a record of it, and the two frame steps hand due records to resume(). Each wait
 * takes a number from one shared counter, and a queued record counts only while its number is
 * still the entry's, so stopping a routine needs no search through the queues. setNow() has to
 * come before a frame's steps, since they compare due times and frame numbers with its values.
 */
#include "platform/routine/Scheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cassert>

namespace rt {

namespace {

// The owner is dereferenced for its label, so it must still be alive when one of its routines ends
// with an exception.
std::string describeRoutine(const Component* owner, const std::string& name) {
    std::string what = name.empty() ? std::string("routine") : "routine '" + name + "'";
    if (owner) {
        what += " of " + owner->label();
    }
    return what;
}

} // namespace

Scheduler::~Scheduler() {
    for (auto& [id, e] : m_entries) {
        if (e.handle) {
            e.handle.destroy();
        }
    }
}

// Null is an ordinary answer: the routine ended or was stopped. Ids count up and are not reused,
// so an old handle can't reach a newer routine.
Scheduler::Entry* Scheduler::find(RoutineId id) {
    auto it = m_entries.find(id);
    return it == m_entries.end() ? nullptr : &it->second;
}

const Scheduler::Entry* Scheduler::find(RoutineId id) const {
    auto it = m_entries.find(id);
    return it == m_entries.end() ? nullptr : &it->second;
}

RoutineHandle Scheduler::start(Routine routine, const Component* owner, std::string name) {
    Routine::Handle h = routine.release();
    if (!h) {
        return {};
    }
    const RoutineId id = m_nextId++;
    h.promise().scheduler = this;
    h.promise().id = id;
    Entry& e = m_entries[id];
    e.handle = h;
    e.owner = owner;
    e.name = std::move(name);
    m_byOwner[owner].push_back(id);
    // Registered first, because the routine may wait or start others during this call. Sequence 0
    // skips the stale-wait check, as real waits count from 1. The routine may be over on return,
    // so `e` must not be used below.
    resume(id, 0);
    return RoutineHandle{id};
}

// The new number makes an earlier queue record of this routine stale, and gives the order of
// waiting across all kinds of wait.
std::uint64_t Scheduler::beginWait(Entry& e, Wait wait) {
    e.wait = wait;
    e.waitSeq = m_seq++;
    e.waitFrame = m_frame;
    return e.waitSeq;
}

void Scheduler::waitSeconds(RoutineId id, double seconds) {
    Entry* e = find(id);
    assert(e && "waitSeconds from an unknown routine");
    if (!e) {
        return;
    }
    const std::uint64_t seq = beginWait(*e, Wait::Seconds);
    m_timed.push(Timed{m_time + seconds, seq, id});
}

void Scheduler::waitNextFrame(RoutineId id) {
    Entry* e = find(id);
    assert(e && "waitNextFrame from an unknown routine");
    if (!e) {
        return;
    }
    const std::uint64_t seq = beginWait(*e, Wait::Frame);
    m_nextFrame.push_back(Framed{seq, m_frame, id});
}

void Scheduler::waitEndOfFrame(RoutineId id) {
    Entry* e = find(id);
    assert(e && "waitEndOfFrame from an unknown routine");
    if (!e) {
        return;
    }
    const std::uint64_t seq = beginWait(*e, Wait::EndOfFrame);
    m_endOfFrame.push_back(Pending{seq, id});
}

bool Scheduler::waitRoutine(RoutineId id, RoutineHandle target) {
    Entry* e = find(id);
    assert(e && "waitRoutine from an unknown routine");
    if (!e) {
        return false;
    }
    Entry* t = find(target.id);
    // False keeps the caller running: a wait on itself would never end, and a target that is gone
    // or about to be stopped counts as ended.
    if (!t || t == e || t->stopRequested) {
        return false;
    }
    beginWait(*e, Wait::Routine);
    // This wait sits in no queue; only the target's end releases it. A waiter stopped meanwhile
    // leaves its id here, and the lookup at release skips it.
    t->waiters.push_back(id);
    return true;
}

void Scheduler::resume(RoutineId id, std::uint64_t seq) {
    Entry* e = find(id);
    if (!e || e->running || (seq != 0 && e->waitSeq != seq)) {
        return; // stopped, or re-scheduled since this wait was queued
    }
    e->wait = Wait::None;
    e->running = true;
    e->handle.resume();
    // Entries of an unordered_map keep their address across insertions, so `e` still
    // names this routine even if it started others while it ran.
    e->running = false;
    // A routine that asked for its own stop but returned without another wait ends here, so its
    // waiters go on at once and not a frame later.
    if (e->handle.done()) {
        finish(id, *e);
    } else if (e->stopRequested) {
        destroyEntry(id, *e);
    }
}

void Scheduler::finish(RoutineId id, Entry& e) {
    // Logged before the frame is destroyed, since the promise holding the exception lives in it.
    // Waiters resume as after a normal end.
    if (e.handle.promise().exception) {
        try {
            std::rethrow_exception(e.handle.promise().exception);
        } catch (const std::exception& ex) {
            Log::exception("{} ended with an exception: {}", describeRoutine(e.owner, e.name),
                           ex.what());
        } catch (...) {
            Log::exception("{} ended with an exception", describeRoutine(e.owner, e.name));
        }
    }
    // Moved out because the erase below destroys `e`; the waiters run last, when this routine is
    // no longer registered.
    std::vector<RoutineId> waiters = std::move(e.waiters);
    forget(e.owner, id);
    e.handle.destroy();
    m_entries.erase(id);
    for (RoutineId w : waiters) {
        Entry* we = find(w);
        if (we && we->wait == Wait::Routine) {
            resume(w, we->waitSeq);
        }
    }
}

void Scheduler::destroyEntry(RoutineId id, Entry& e) {
    // Waiters of a stopped routine go on in the next frame's routine step.
    for (RoutineId w : e.waiters) {
        Entry* we = find(w);
        if (we && we->wait == Wait::Routine) {
            const std::uint64_t seq = beginWait(*we, Wait::Frame);
            m_nextFrame.push_back(Framed{seq, m_frame, w});
        }
    }
    forget(e.owner, id);
    // Copied because the erase destroys `e`. The frame goes last, so destructors of its locals
    // that call the scheduler no longer find this routine.
    Routine::Handle h = e.handle;
    m_entries.erase(id);
    h.destroy();
}

// Erases the owner's list once it is empty, so callers that stop routines while walking the list
// must walk a copy.
void Scheduler::forget(const Component* owner, RoutineId id) {
    auto it = m_byOwner.find(owner);
    if (it == m_byOwner.end()) {
        return;
    }
    auto& ids = it->second;
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    if (ids.empty()) {
        m_byOwner.erase(it);
    }
}

void Scheduler::stop(RoutineHandle handle) {
    Entry* e = find(handle.id);
    if (!e) {
        return;
    }
    // A coroutine may be destroyed only while suspended. A routine also counts as running while
    // one it started runs inside it, so the stop can come from there too.
    if (e->running) {
        e->stopRequested = true; // it is on the call stack: end it at its next wait
        return;
    }
    destroyEntry(handle.id, *e);
}

void Scheduler::stopByName(const Component* owner, std::string_view name) {
    auto it = m_byOwner.find(owner);
    if (it == m_byOwner.end()) {
        return;
    }
    std::vector<RoutineId> ids;
    for (RoutineId id : it->second) {
        const Entry* e = find(id);
        if (e && e->name == name) {
            ids.push_back(id);
        }
    }
    for (RoutineId id : ids) {
        stop(RoutineHandle{id});
    }
}

void Scheduler::stopAll(const Component* owner) {
    auto it = m_byOwner.find(owner);
    if (it == m_byOwner.end()) {
        return;
    }
    const std::vector<RoutineId> ids = it->second;
    for (RoutineId id : ids) {
        stop(RoutineHandle{id});
    }
}

bool Scheduler::isRunning(RoutineHandle handle) const {
    const Entry* e = find(handle.id);
    return e && !e->stopRequested;
}

std::size_t Scheduler::countOf(const Component* owner, std::string_view name) const {
    auto it = m_byOwner.find(owner);
    if (it == m_byOwner.end()) {
        return 0;
    }
    std::size_t n = 0;
    for (RoutineId id : it->second) {
        const Entry* e = find(id);
        if (e && !e->stopRequested && (name.empty() || e->name == name)) {
            ++n;
        }
    }
    return n;
}

void Scheduler::resumeFrameStep() {
    // Only waits that began before this step are considered: a routine that waits
    // again while it is resumed here goes on in a later frame, never twice in one.
    const std::uint64_t stepStart = m_seq;
    m_due.clear();
    m_keepFramed.clear();
    for (const Framed& f : m_nextFrame) {
        // A wait begun in frame 7 is kept during frame 7 and passes in frame 8.
        if (f.frame < m_frame) {
            m_due.push_back(Pending{f.seq, f.id});
        } else {
            m_keepFramed.push_back(f);
        }
    }
    m_nextFrame.swap(m_keepFramed);
    m_heldTimed.clear();
    while (!m_timed.empty() && m_timed.top().due <= m_time + kTimeTolerance) {
        const Timed t = m_timed.top();
        m_timed.pop();
        if (t.seq >= stepStart) {
            m_heldTimed.push_back(t);
        } else {
            m_due.push_back(Pending{t.seq, t.id});
        }
    }
    for (const Timed& t : m_heldTimed) {
        m_timed.push(t);
    }
    // Merges both kinds of wait: a seconds wait numbered 4 goes before a frame wait numbered 9.
    std::sort(m_due.begin(), m_due.end(),
              [](const Pending& a, const Pending& b) { return a.seq < b.seq; });
    // Resuming may queue new waits into m_nextFrame and m_timed, never into m_due.
    for (std::size_t i = 0; i < m_due.size(); ++i) {
        resume(m_due[i].id, m_due[i].seq);
    }
}

double Scheduler::nextWakeTime() const {
    if (!m_nextFrame.empty() || !m_endOfFrame.empty()) {
        return wake::kNow;
    }
    // The top may be a wait that was stopped or replaced since: waking for it costs one
    // frame, in which it is dropped.
    return m_timed.empty() ? wake::kNever : m_timed.top().due;
}

void Scheduler::resumeEndOfFrame() {
    m_endScratch.clear();
    // Swapped out so that a routine waiting for the end of the frame again lands in the emptied
    // queue, and the vector being walked doesn't change.
    m_endScratch.swap(m_endOfFrame);
    for (const Pending& p : m_endScratch) {
        resume(p.id, p.seq);
    }
}

} // namespace rt
