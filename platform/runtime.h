// Runtime services the handlers call: the shared random generator, the clock,
// number <-> text conversion and text replacement.
#pragma once

#include <QString>

#include <cstdint>

namespace runtime {

// Source of NextRandom(): values in [0, 1) in single precision.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float next() = 0;
};

// Source of CurrentSecond(): the second of the minute, 0 to 59.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int currentSecond() = 0;
};

// 32 random bits as a value in [0, 1): only the top 24 are used, so every value is
// exact in single precision and the largest is 1 - 2^-24, never 1.
float unitFloat(std::uint32_t bits);

// The one process-wide generator; every handler that draws advances it.
float NextRandom();
// The second of the minute of the current local time.
int CurrentSecond();

// Swaps in another generator or clock (tests script them); returns the previous one,
// which the caller hands back when it is done. Ownership stays with the caller.
RandomSource *setRandomSource(RandomSource *source);
Clock *setClock(Clock *clock);

// The number at the start of the text; 0 when it does not start with one.
double ParseNumber(const QString &text);
// The shortest text that reads back as x: "160", "2400", "0.5".
QString FormatNumber(double x);
// x rounded toward zero.
double Truncate(double x);
// Every occurrence of find replaced, left to right; replaced parts are not scanned again.
QString ReplaceAll(const QString &text, const QString &find, const QString &with);

// n draws of r * scale + offset, each rounded to single precision; the last one,
// truncated toward zero, is the result. The earlier draws only advance the generator.
double LastOfNDraw(int n, double scale, double offset);

} // namespace runtime
