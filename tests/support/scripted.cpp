/*
 * Each double puts itself in place when built and puts back what it replaced when destroyed, so
 * nested ones must go in reverse order. Scripted values leave the queue in the order they were
 * pushed.
 */
#include "tests/support/scripted.h"

#include <QtTest>

ScriptedRandom::ScriptedRandom() : m_previous(runtime::setRandomSource(this))
{
}

ScriptedRandom::ScriptedRandom(std::initializer_list<float> values) : ScriptedRandom()
{
    push(values);
}

ScriptedRandom::~ScriptedRandom()
{
    runtime::setRandomSource(m_previous);
}

void ScriptedRandom::push(std::initializer_list<float> values)
{
    m_values.insert(m_values.end(), values);
}

void ScriptedRandom::repeat(float value, int count)
{
    m_values.insert(m_values.end(), std::size_t(count), value);
}

float ScriptedRandom::next()
{
    ++m_drawn;
    if (m_values.empty()) {
        QTest::qFail("the generator was asked for more values than the test scripted",
                     __FILE__, __LINE__);
        // qFail only records the failure and returns, so the caller still needs a value.
        return 0.0f;
    }
    const float value = m_values.front();
    m_values.pop_front();
    return value;
}

FixedClock::FixedClock(int second) : m_second(second), m_previous(runtime::setClock(this))
{
}

FixedClock::~FixedClock()
{
    runtime::setClock(m_previous);
}
