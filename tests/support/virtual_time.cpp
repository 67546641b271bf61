/*
 * Timers run on a counter of milliseconds instead of real time. Each pass of the event loop either
 * sends the posted events or delivers at most one timer tick, so posted events go ahead of the
 * next tick. The counter moves on only when the next timer is due later and the loop may wait.
 * Ticks of stopped timers go into a sum per object, which keeps ticksOf() complete, and the clock
 * derives its second from the same counter.
 */
#include "tests/support/virtual_time.h"

#include <QCoreApplication>
#include <QTimerEvent>

#include <algorithm>
#include <chrono>

// Adds up the buckets until they hold at least half the ticks and answers with the middle of that
// bucket. Three ticks in buckets 1, 1 and 5: at bucket 1, 2 * 2 >= 3, which gives 1.5 * 64 = 96
// ns.
double VirtualTimeDispatcher::Cost::medianNs() const
{
    std::uint64_t seen = 0;
    for (std::size_t bucket = 0; bucket < histogram.size(); ++bucket) {
        seen += histogram[bucket];
        if (2 * seen >= ticks)
            return (double(bucket) + 0.5) * 64;
    }
    return 0;
}

std::map<const QObject *, VirtualTimeDispatcher::Cost> VirtualTimeDispatcher::takeCosts()
{
    auto costs = std::move(m_costs);
    m_costs.clear();
    // Entered again with zero costs, so the same objects go on being measured.
    for (const auto &[object, cost] : costs)
        m_costs[object];
    return costs;
}

bool VirtualTimeDispatcher::processEvents(QEventLoop::ProcessEventsFlags flags)
{
    m_interrupted = false;
    emit awake();
    // Posting an event always wakes the dispatcher, so there is nothing to send otherwise.
    if (m_woken.exchange(false)) {
        // The flag was cleared first: an event posted while these are sent sets it again and gets
        // another pass.
        QCoreApplication::sendPostedEvents();
        return true;
    }
    if (m_interrupted)
        return false;
    return fireNext(flags.testFlag(QEventLoop::WaitForMoreEvents));
}

// Waiting is jumping: the clock moves on to the next timer due.
bool VirtualTimeDispatcher::fireNext(bool mayWait)
{
    const auto next = std::min_element(m_timers.begin(), m_timers.end(), [](auto &a, auto &b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    if (next == m_timers.end())
        qFatal("the event loop waits for nothing: no timer is left");
    if (next->due > m_now) {
        if (!mayWait)
            return false;
        m_now = next->due;
    }
    // Rescheduled before delivery, since the handler may start or stop timers and so invalidate
    // `next`.
    next->due += next->interval;
    // A 20 ms timer numbered 1 and a 40 ms one numbered 2: the first gets 3 when it ticks at 20,
    // so at 40 the second goes first.
    next->order = ++m_order;
    ++next->ticks;
    deliver(next->id, next->object);
    return true;
}

void VirtualTimeDispatcher::deliver(int id, QObject *object)
{
    QTimerEvent event(id);
    const auto cost = m_measuring ? m_costs.find(object) : m_costs.end();
    if (cost == m_costs.end()) {
        QCoreApplication::sendEvent(object, &event);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    QCoreApplication::sendEvent(object, &event);
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    Cost &c = cost->second;
    ++c.ticks;
    c.nanoseconds += std::uint64_t(ns);
    // From 4095 * 64 = 262080 ns on, a tick lands in the last bucket.
    ++c.histogram[std::min<std::size_t>(std::size_t(ns) / 64, c.histogram.size() - 1)];
}

void VirtualTimeDispatcher::registerTimer(int timerId, qint64 interval, Qt::TimerType type,
                                          QObject *object)
{
    m_timers.push_back({timerId, interval, type, object, m_now + interval, ++m_order});
}

bool VirtualTimeDispatcher::unregisterTimer(int timerId)
{
    // The comma expression adds a matching entry's ticks to the past sum before the entry is
    // erased.
    return std::erase_if(m_timers, [&](const Entry &e) {
               return e.id == timerId && (forget(e), true);
           }) > 0;
}

bool VirtualTimeDispatcher::unregisterTimers(QObject *object)
{
    return std::erase_if(m_timers, [&](const Entry &e) {
               return e.object == object && (forget(e), true);
           }) > 0;
}

std::uint64_t VirtualTimeDispatcher::ticksOf(const QObject *object) const
{
    const auto past = m_pastTicks.find(object);
    std::uint64_t ticks = past == m_pastTicks.end() ? 0 : past->second;
    for (const Entry &e : m_timers) {
        if (e.object == object)
            ticks += e.ticks;
    }
    return ticks;
}

QList<QAbstractEventDispatcher::TimerInfo> VirtualTimeDispatcher::registeredTimers(
    QObject *object) const
{
    QList<TimerInfo> result;
    for (const Entry &e : m_timers) {
        if (e.object == object)
            result.append(TimerInfo(e.id, int(e.interval), e.type));
    }
    return result;
}

int VirtualTimeDispatcher::remainingTime(int timerId)
{
    for (const Entry &e : m_timers) {
        if (e.id == timerId)
            return int(std::max<qint64>(e.due - m_now, 0));
    }
    return -1;
}

VirtualClock::VirtualClock(const VirtualTimeDispatcher &time, int startSecond)
    : m_time(time), m_startSecond(startSecond), m_previous(runtime::setClock(this))
{
}

VirtualClock::~VirtualClock()
{
    runtime::setClock(m_previous);
}

int VirtualClock::currentSecond()
{
    // Started at second 58, after 3500 ms: 58 + 3 = 61, which gives 1.
    return int((m_startSecond + m_time.now() / 1000) % 60);
}
