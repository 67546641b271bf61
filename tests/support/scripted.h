// Test doubles for the runtime services: a generator that returns scripted values and
// a clock that stands at a chosen second. Each installs itself for its lifetime.
#pragma once

#include "platform/runtime.h"

#include <deque>
#include <initializer_list>
#include <random>

// Returns the queued values in order, then fails the test if asked for more.
class ScriptedRandom final : public runtime::RandomSource {
public:
    ScriptedRandom();
    explicit ScriptedRandom(std::initializer_list<float> values);
    ~ScriptedRandom() override;

    void push(float value) { m_values.push_back(value); }
    void push(std::initializer_list<float> values);
    // The same value, count times.
    void repeat(float value, int count);

    float next() override;
    int drawn() const { return m_drawn; }
    int left() const { return int(m_values.size()); }

private:
    std::deque<float> m_values;
    int m_drawn = 0;
    runtime::RandomSource *m_previous;
};

// A long run's generator: the same values for the same seed, as many as are asked for.
class SeededRandom final : public runtime::RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed)
        : m_bits(seed), m_previous(runtime::setRandomSource(this)) {}
    ~SeededRandom() override { runtime::setRandomSource(m_previous); }
    float next() override { return runtime::unitFloat(std::uint32_t(m_bits())); }

private:
    std::mt19937 m_bits;
    runtime::RandomSource *m_previous;
};

class FixedClock final : public runtime::Clock {
public:
    explicit FixedClock(int second);
    ~FixedClock() override;

    void set(int second) { m_second = second; }
    int currentSecond() override { return m_second; }

private:
    int m_second;
    runtime::Clock *m_previous;
};

// The largest single-precision value below 1.
inline constexpr float LargestBelowOne = 1.0f - 0x1p-24f;
