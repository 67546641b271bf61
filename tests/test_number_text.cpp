// The stand-in number texts of platform/shortest_number.h against the standard library's,
// value for value, wherever the standard library has its own.
#include "platform/shortest_number.h"

#include <QtTest>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

QByteArray standardText(double x, std::chars_format format)
{
    // Room for the longest: every digit of the smallest double in plain notation.
    char buffer[1100];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, format);
    Q_ASSERT(result.ec == std::errc());
    return QByteArray(buffer, result.ptr - buffer);
}

double standardRead(const QByteArray &text)
{
    double value = 0.0;
    std::from_chars(text.constData(), text.constData() + text.size(), value);
    return value;
}

// Every kind of double once (random bits), the values the program's texts hold (whole
// numbers, halves, tenths, small sums), and the edges of each notation.
std::vector<double> values()
{
    std::mt19937_64 random(20240501);
    std::vector<double> result;
    for (int i = 0; i < 200000; ++i) {
        const double x = std::bit_cast<double>(random());
        if (std::isfinite(x))
            result.push_back(x);
    }
    for (int i = -100000; i <= 100000; ++i) {
        result.push_back(i);
        result.push_back(i / 2.0);
        result.push_back(i / 10.0);
        result.push_back(i * 0.01 + 160);
    }
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 100000; ++i)
        result.push_back(static_cast<float>(unit(random)) * 1000.0);
    for (int e = -324; e <= 308; ++e) {
        const double power = std::pow(10.0, e);
        result.insert(result.end(), {power, std::nextafter(power, 0.0),
                                     std::nextafter(power, INFINITY), -power, 1.5 * power});
    }
    for (int e = -1074; e <= 1023; ++e)
        result.push_back(std::ldexp(1.0, e));
    result.insert(result.end(), {0.0, -0.0, std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::denorm_min(), 1e15 - 1, 1e15,
                                 1234567890123456.0, 12345678901234567.0, 1e-4, 0.000123});
    return result;
}

// Empty when both agree; else what differs.
QByteArray difference(double x, shortest::Notation notation, std::chars_format format)
{
    const QByteArray expected = standardText(x, format);
    const QByteArray seen = shortest::text(x, notation);
    if (seen == expected)
        return {};
    return QByteArray::number(x, 'g', 17) + ": " + seen + " instead of " + expected;
}

} // namespace

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void textsAsTheStandardLibraryWritesThem()
    {
        for (const double x : values()) {
            QByteArray wrong = difference(x, shortest::Notation::General, std::chars_format::general);
            // Plain notation where the program asks for it: beyond, the standard library
            // writes every digit of the exact binary value, which no number text shows.
            if (wrong.isEmpty() && std::fabs(x) >= 1e-4 && std::fabs(x) < 1e15)
                wrong = difference(x, shortest::Notation::Fixed, std::chars_format::fixed);
            QVERIFY2(wrong.isEmpty(), wrong.constData());
        }
    }

    void numbersAsTheStandardLibraryReadsThem()
    {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> digit(0, 9), length(0, 20);
        const auto digits = [&] {
            QByteArray result;
            for (int n = length(random); n > 0; --n)
                result += char('0' + digit(random));
            return result;
        };
        std::vector<QByteArray> texts = {"0", "-0", ".5", "-.5", "5.", "007", "0.1", "9"};
        for (const double x : values())
            texts.push_back(standardText(x, std::chars_format::fixed));
        for (int i = 0; i < 200000; ++i) {
            QByteArray text = (i % 3 == 0 ? "-" : "") + digits() + '.' + digits();
            if (text != "." && text != "-.")
                texts.push_back(text);
        }
        for (const QByteArray &text : texts) {
            if (text.contains('e'))
                continue; // not in the grammar the program reads
            const double expected = standardRead(text);
            const double seen = shortest::read(text.constData(), text.constData() + text.size());
            if (std::bit_cast<std::uint64_t>(seen) != std::bit_cast<std::uint64_t>(expected))
                QFAIL(qPrintable(text + " read as " + QByteArray::number(seen, 'g', 17)));
        }
    }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "test_number_text.moc"
