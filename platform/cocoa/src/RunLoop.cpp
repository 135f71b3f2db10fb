/*
 * Runs timers and queued work on a simulated clock that moves only when the loop moves it, so
 * nothing here waits. runUntil picks the earliest due timer of its mode with nextDue, and
 * fireTimer advances the clock to it and calls it. Queued work runs at the start and after each
 * firing. Times are whole nanoseconds, and order_ settles ties between equal ones. Callbacks may
 * run the loop again, so modes form a stack and a firing timer is passed over.
 */
#include "cocoa/RunLoop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "CocoaReset.h"
#include "foundation/Clock.h"

namespace cocoa {

namespace {

// As a limit this means that the run has no end date, so runUntil doesn't advance the clock to it.
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

std::int64_t toNs(double seconds) {
    // Positive infinity becomes kNever; negative infinity and NaN become 0.
    if (!std::isfinite(seconds)) return seconds > 0 ? kNever : 0;
    double ns = seconds * 1e9;
    // The bound lies a little below the 64-bit maximum of about 9.22e18, so llround can't
    // overflow.
    if (ns >= 9.0e18) return kNever;
    if (ns <= -9.0e18) return -kNever;
    return std::llround(ns);
}

double toSeconds(std::int64_t ns) { return static_cast<double>(ns) / 1e9; }

constexpr unsigned kDefaultModeBit = 1;
constexpr unsigned kModalPanelModeBit = 2;
constexpr unsigned kEventTrackingModeBit = 4;
constexpr unsigned kCommonModeBits = kDefaultModeBit | kModalPanelModeBit | kEventTrackingModeBit;

// The bit of one of the three common modes; 0 for any other mode.
unsigned modeBit(std::string_view mode) {
    if (mode == DefaultRunLoopMode) return kDefaultModeBit;
    if (mode == ModalPanelRunLoopMode) return kModalPanelModeBit;
    if (mode == EventTrackingRunLoopMode) return kEventTrackingModeBit;
    return 0;
}

}  // namespace

// ---- Timer ----

Timer::Timer(double interval, bool repeats, Callback callback)
    : intervalNs_(std::max<std::int64_t>(toNs(interval), 100000)),
      interval_(interval > 0 ? interval : 0.0001),
      repeats_(repeats),
      callback_(std::move(callback)) {}

std::shared_ptr<Timer> Timer::timer(double interval, bool repeats, Callback callback) {
    return std::make_shared<Timer>(interval, repeats, std::move(callback));
}

// The timer joins the default mode alone and stays silent during modal or tracking runs unless it
// is added to those as well.
std::shared_ptr<Timer> Timer::scheduledTimer(double interval, bool repeats, Callback callback) {
    auto t = timer(interval, repeats, std::move(callback));
    RunLoop::current().addTimer(t, DefaultRunLoopMode);
    return t;
}

// The loop still lists the timer until its next purge, so other methods test valid_. An
// invalidated timer can't be added again.
void Timer::invalidate() {
    valid_ = false;
    modeBits_ = 0;
    otherModes_.clear();
}

// The set is rebuilt in a member on each call, so a returned reference changes with the next call.
const std::set<std::string>& Timer::modes() const {
    modesView_.clear();
    if (modeBits_ & kDefaultModeBit) modesView_.insert(DefaultRunLoopMode);
    if (modeBits_ & kModalPanelModeBit) modesView_.insert(ModalPanelRunLoopMode);
    if (modeBits_ & kEventTrackingModeBit) modesView_.insert(EventTrackingRunLoopMode);
    modesView_.insert(otherModes_.begin(), otherModes_.end());
    return modesView_;
}

double Timer::fireDate() const { return toSeconds(fireAtNs_); }

void Timer::setFireDate(double date) {
    fireAtNs_ = toNs(date);
    // A fresh order number puts the timer behind others already set for the same time.
    order_ = RunLoop::current().nextOrder_++;
}

// Fires by hand, without moving the clock or the fire date. A one-shot timer is spent by it.
void Timer::fire() {
    if (!valid_) return;
    ++fireCount_;
    if (callback_) {
        Callback cb = callback_;  // the timer may be invalidated inside
        cb(*this);
    }
    if (!repeats_) invalidate();
}

// ---- RunLoop ----

RunLoop& RunLoop::current() {
    static RunLoop loop;
    registerCocoaReset();
    return loop;
}

double RunLoop::now() const { return toSeconds(nowNs_); }

void RunLoop::addTimer(const std::shared_ptr<Timer>& timer, std::string_view mode) {
    if (!timer || !timer->valid_) return;
    // Must be read before the modes change. Only the first mode sets the fire date, so adding
    // further modes doesn't delay the timer.
    bool first = timer->modeBits_ == 0 && timer->otherModes_.empty();
    if (mode == CommonRunLoopModes)
        timer->modeBits_ |= kCommonModeBits;
    else if (const unsigned bit = modeBit(mode); bit != 0)
        timer->modeBits_ |= bit;
    else
        timer->otherModes_.emplace(mode);
    if (first) {
        timer->fireAtNs_ = nowNs_ + timer->intervalNs_;
        timer->order_ = nextOrder_++;
    }
    if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end()) timers_.push_back(timer);
}

void RunLoop::purge() {
    std::erase_if(timers_, [](const std::shared_ptr<Timer>& t) { return !t->valid_; });
}

std::shared_ptr<Timer> RunLoop::nextDue(std::int64_t limitNs, unsigned modeBit, const std::string& mode) const {
    const std::shared_ptr<Timer>* best = nullptr;
    for (const auto& t : timers_) {
        // Skipping a timer that is firing keeps a nested run inside its callback from calling it
        // again.
        if (!t->valid_ || t->firing_ || t->fireAtNs_ > limitNs || !t->inMode(modeBit, mode)) continue;
        if (!best || t->fireAtNs_ < (*best)->fireAtNs_ ||
            (t->fireAtNs_ == (*best)->fireAtNs_ && t->order_ < (*best)->order_))
            best = &t;
    }
    return best ? *best : nullptr;
}

void RunLoop::advanceTo(std::int64_t ns) {
    // Time doesn't run backwards: an overdue timer fires at the present time.
    if (ns <= nowNs_) return;
    double delta = toSeconds(ns - nowNs_);
    nowNs_ = ns;
    foundation::Clock::advance(delta);
}

void RunLoop::fireTimer(const std::shared_ptr<Timer>& timer) {
    // The clock moves first, so the callback and the rescheduling below both see the time of this
    // firing.
    advanceTo(timer->fireAtNs_);
    if (timer->repeats_) {
        // The next firing keeps the timer's rhythm; firings missed while the
        // timer's modes were not run are skipped, not made up.
        std::int64_t next = timer->fireAtNs_ + timer->intervalNs_;
        // With an interval of 1 s, a date of 1 s and the clock at 3.5 s, next is 2 s and already
        // past. missed is 2, so the new date is 1 + 3 * 1 = 4 s.
        if (next <= nowNs_) {
            std::int64_t missed = (nowNs_ - timer->fireAtNs_) / timer->intervalNs_;
            next = timer->fireAtNs_ + (missed + 1) * timer->intervalNs_;
        }
        // Set before the callback runs, so a date that the callback chooses with setFireDate is
        // not overwritten.
        timer->fireAtNs_ = next;
        timer->order_ = nextOrder_++;
    }
    std::shared_ptr<Timer> keep = timer;  // alive even if invalidated and dropped inside
    keep->firing_ = true;
    ++keep->fireCount_;
    // A callback that throws (a scripted user out of answers) leaves the
    // timer usable and a one-shot timer spent.
    struct Done {
        // The destructor also runs when the callback throws, which is what clears firing_ in that
        // case.
        Timer& t;
        ~Done() {
            t.firing_ = false;
            if (!t.repeats_) t.invalidate();
        }
    } done{*keep};
    // Called in place: `keep` holds the timer, and so its callback, alive
    // whatever the callback does to the timer.
    if (keep->callback_) keep->callback_(*keep);
}

// Returns the number of timers fired, not counting queued work. shouldStop is asked only after a
// firing, so a run without due timers goes straight to the limit.
std::size_t RunLoop::runUntil(double limitDate, const std::string& mode, const std::function<bool()>& shouldStop) {
    std::int64_t limit = toNs(limitDate);
    const unsigned bit = modeBit(mode);
    pushMode(mode);
    // Popping in a destructor keeps the mode stack balanced when a callback throws.
    struct PopMode {
        RunLoop& loop;
        ~PopMode() { loop.popMode(); }
    } pop{*this};
    std::size_t fired = 0;
    runPending();
    bool stopped = false;
    for (;;) {
        std::shared_ptr<Timer> t = nextDue(limit, bit, mode);
        if (!t) break;
        fireTimer(t);
        ++fired;
        runPending();
        purge();
        if (shouldStop && shouldStop()) {
            stopped = true;
            break;
        }
    }
    // A run that was stopped early stays at the time of its last firing; otherwise the clock
    // covers the whole span even if nothing fired.
    if (!stopped && limit != kNever) advanceTo(limit);
    purge();
    return fired;
}

bool RunLoop::runMode(const std::string& mode, double limitDate) {
    // A limit in the past is raised to now, so timers already due still fire.
    runUntil(std::max(limitDate, now()), mode);
    return true;
}

const std::string& RunLoop::currentMode() const {
    static const std::string none;
    return modeStack_.empty() ? none : modeStack_.back();
}

// Outside a run this names the default mode, where currentMode gives an empty string.
std::string RunLoop::effectiveMode() const {
    return modeStack_.empty() ? std::string(DefaultRunLoopMode) : modeStack_.back();
}

void RunLoop::pushMode(const std::string& mode) { modeStack_.push_back(mode); }

void RunLoop::popMode() {
    if (!modeStack_.empty()) modeStack_.pop_back();
}

void RunLoop::performSoon(std::function<void()> work) { pending_.push_back(std::move(work)); }

void RunLoop::runPending() {
    while (!pending_.empty()) {
        // Work leaves the queue before it runs, so it may queue more or run the loop again without
        // being repeated. Whatever it adds runs in this same pass.
        std::function<void()> work = std::move(pending_.front());
        pending_.erase(pending_.begin());
        if (work) work();
    }
}

std::vector<std::shared_ptr<Timer>> RunLoop::timers() const {
    std::vector<std::shared_ptr<Timer>> out;
    for (const auto& t : timers_)
        if (t->valid_) out.push_back(t);
    // Sorted by the same rule as nextDue, so the list shows the firing order.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a->fireAtNs_ != b->fireAtNs_ ? a->fireAtNs_ < b->fireAtNs_ : a->order_ < b->order_;
    });
    return out;
}

std::vector<std::shared_ptr<Timer>> RunLoop::timers(const std::string& mode) const {
    std::vector<std::shared_ptr<Timer>> out;
    const unsigned bit = modeBit(mode);
    for (const auto& t : timers())
        if (t->inMode(bit, mode)) out.push_back(t);
    return out;
}

void RunLoop::reset() {
    // Timers may be held elsewhere, so they are invalidated before the list lets go of them.
    for (auto& t : timers_) t->invalidate();
    timers_.clear();
    pending_.clear();
    modeStack_.clear();
    nowNs_ = 0;
    nextOrder_ = 1;
}

}  // namespace cocoa
