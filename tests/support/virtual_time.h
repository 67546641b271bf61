// The event loop's clock, scripted: an event dispatcher whose timers run on virtual
// milliseconds. When nothing else is waiting, the loop jumps to the next timer due, so a
// day of ticks takes no day. Each timer keeps its interval, and timers due at the same
// moment tick in the order they were due, as Qt's own dispatcher has them.
#pragma once

#include "platform/runtime.h"

#include <QAbstractEventDispatcher>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

class VirtualTimeDispatcher final : public QAbstractEventDispatcher {
public:
    // Install before the application object is made.
    VirtualTimeDispatcher() = default;

    // Milliseconds since the start.
    qint64 now() const { return m_now; }

    // While on, each tick of a measured object is timed; the costs add up per object.
    struct Cost {
        std::uint64_t ticks = 0;
        std::uint64_t nanoseconds = 0;
        // Ticks by their cost in steps of 64 ns; the last bucket takes everything longer.
        std::array<std::uint32_t, 4096> histogram{};
        double meanNs() const { return ticks ? double(nanoseconds) / double(ticks) : 0; }
        double medianNs() const;
    };
    void measure(const QObject *object) { m_costs[object]; }
    void setMeasuring(bool on) { m_measuring = on; }
    std::map<const QObject *, Cost> takeCosts();
    // The ticks delivered to an object since the start.
    std::uint64_t ticksOf(const QObject *object) const;

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override;
    void registerSocketNotifier(QSocketNotifier *) override {}
    void unregisterSocketNotifier(QSocketNotifier *) override {}
    void registerTimer(int timerId, qint64 interval, Qt::TimerType type, QObject *object) override;
    bool unregisterTimer(int timerId) override;
    bool unregisterTimers(QObject *object) override;
    QList<TimerInfo> registeredTimers(QObject *object) const override;
    int remainingTime(int timerId) override;
    void wakeUp() override { m_woken = true; }
    void interrupt() override { m_interrupted = true; }

private:
    struct Entry {
        int id;
        qint64 interval;
        Qt::TimerType type;
        QObject *object;
        qint64 due;
        std::uint64_t order; // among timers due at once, the one due first ticks first
        std::uint64_t ticks = 0;
    };
    bool fireNext(bool mayWait);
    void deliver(int id, QObject *object);
    void forget(const Entry &entry) { m_pastTicks[entry.object] += entry.ticks; }

    std::vector<Entry> m_timers;
    qint64 m_now = 0;
    std::uint64_t m_order = 0;
    std::atomic<bool> m_woken = true;
    std::atomic<bool> m_interrupted = false;
    bool m_measuring = false;
    std::map<const QObject *, Cost> m_costs;
    std::map<const QObject *, std::uint64_t> m_pastTicks; // of timers since stopped
};

// CurrentSecond() of the virtual clock, from a given second of the minute at the start.
class VirtualClock final : public runtime::Clock {
public:
    VirtualClock(const VirtualTimeDispatcher &time, int startSecond);
    ~VirtualClock() override;
    int currentSecond() override;

private:
    const VirtualTimeDispatcher &m_time;
    int m_startSecond;
    runtime::Clock *m_previous;
};
