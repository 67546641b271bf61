// The runtime services: a fixed-start generator, the local clock, number texts.
#include "platform/runtime.h"

#include "platform/shortest_number.h"

#include <QTime>

#include <cctype>
#include <charconv>
#include <cmath>
#include <random>
#include <utility>

namespace runtime {
namespace {

// Never seeded: every run of the program starts from the same state.
class DefaultRandom final : public RandomSource {
public:
    float next() override { return unitFloat(m_engine()); }

private:
    std::mt19937 m_engine;
};

class LocalClock final : public Clock {
public:
    int currentSecond() override { return QTime::currentTime().second(); }
};

DefaultRandom defaultRandom;
LocalClock localClock;
RandomSource *currentRandom = &defaultRandom;
Clock *currentClock = &localClock;

} // namespace

float unitFloat(std::uint32_t bits)
{
    // Dividing a full 32-bit value by 2^32 in float could round up to 1.0f.
    return static_cast<float>(bits >> 8) * 0x1p-24f;
}

float NextRandom()
{
    return currentRandom->next();
}

int CurrentSecond()
{
    return currentClock->currentSecond();
}

RandomSource *setRandomSource(RandomSource *source)
{
    return std::exchange(currentRandom, source ? source : &defaultRandom);
}

Clock *setClock(Clock *clock)
{
    return std::exchange(currentClock, clock ? clock : &localClock);
}

double ParseNumber(const QString &text)
{
    // Leading blanks, an optional sign, digits, an optional fraction.
    const QByteArray latin = text.toLatin1();
    const char *p = latin.constData();
    const char *end = p + latin.size();
    while (p != end && *p == ' ')
        ++p;
    const char *start = p;
    if (p != end && (*p == '-' || *p == '+'))
        ++p;
    const char *digits = p;
    while (p != end && std::isdigit(static_cast<unsigned char>(*p)))
        ++p;
    if (p != end && *p == '.') {
        ++p;
        while (p != end && std::isdigit(static_cast<unsigned char>(*p)))
            ++p;
    }
    if (p == digits || (p == digits + 1 && *digits == '.'))
        return 0.0;
    if (*start == '+')
        ++start;
#if PAROSKOP_FLOAT_CHARCONV
    double value = 0.0;
    std::from_chars(start, p, value);
    return value;
#else
    return shortest::read(start, p);
#endif
}

QString FormatNumber(double x)
{
    if (x == 0.0)
        return QStringLiteral("0"); // also for -0
    // Plain digits across the whole range the program meets; exponents only far outside it.
    const double magnitude = std::fabs(x);
    const bool plain = magnitude >= 1e-4 && magnitude < 1e15;
#if PAROSKOP_FLOAT_CHARCONV
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x,
                                      plain ? std::chars_format::fixed : std::chars_format::general);
    return QString::fromLatin1(buffer, result.ptr - buffer);
#else
    return QString::fromLatin1(
        shortest::text(x, plain ? shortest::Notation::Fixed : shortest::Notation::General));
#endif
}

double Truncate(double x)
{
    return std::trunc(x);
}

QString ReplaceAll(const QString &text, const QString &find, const QString &with)
{
    if (find.isEmpty())
        return text;
    QString result = text;
    return result.replace(find, with, Qt::CaseSensitive);
}

double LastOfNDraw(int n, double scale, double offset)
{
    float value = 0.0f;
    for (int i = 0; i < n; ++i) {
        // A float times a small whole number plus another is exact in double,
        // so the one rounding happens here.
        value = static_cast<float>(static_cast<double>(NextRandom()) * scale + offset);
    }
    return Truncate(value);
}

} // namespace runtime
