// Qt's own shortest conversion gives the digits and the exponent; the layout around them
// is the standard library's.
#include "platform/shortest_number.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <cstdlib>

namespace shortest {
namespace {

struct Decimal {
    bool negative = false;
    QByteArray digits; // no leading or trailing zeros
    int exponent = 0;  // of the first digit
};

Decimal decompose(double x)
{
    // "-d.ddde+XX", the fewest digits that read back as x.
    const QByteArray scientific = QByteArray::number(x, 'e', QLocale::FloatingPointShortest);
    Decimal result;
    int at = 0;
    if (scientific.startsWith('-')) {
        result.negative = true;
        at = 1;
    }
    const int e = int(scientific.indexOf('e'));
    for (int i = at; i < e; ++i) {
        if (scientific[i] != '.')
            result.digits += scientific[i];
    }
    result.exponent = scientific.mid(e + 1).toInt();
    while (result.digits.size() > 1 && result.digits.endsWith('0'))
        result.digits.chop(1);
    return result;
}

QByteArray fixed(const Decimal &d)
{
    const int count = int(d.digits.size());
    QByteArray result = d.negative ? "-" : "";
    if (d.exponent < 0) {
        result += "0." + QByteArray(-d.exponent - 1, '0') + d.digits;
    } else if (d.exponent + 1 >= count) {
        result += d.digits + QByteArray(d.exponent + 1 - count, '0');
    } else {
        result += d.digits.left(d.exponent + 1) + '.' + d.digits.mid(d.exponent + 1);
    }
    return result;
}

QByteArray scientific(const Decimal &d)
{
    QByteArray result = d.negative ? "-" : "";
    result += d.digits.left(1);
    if (d.digits.size() > 1)
        result += '.' + d.digits.mid(1);
    const int magnitude = std::abs(d.exponent);
    result += d.exponent < 0 ? "e-" : "e+";
    if (magnitude < 10)
        result += '0';
    result += QByteArray::number(magnitude);
    return result;
}

} // namespace

QByteArray text(double x, Notation notation)
{
    if (x == 0.0)
        return std::signbit(x) ? "-0" : "0";
    const Decimal d = decompose(x);
    // printf's %g rule at its default precision of 6, as the standard library applies it.
    const bool plain = notation == Notation::Fixed || (d.exponent >= -4 && d.exponent < 6);
    return plain ? fixed(d) : scientific(d);
}

double read(const char *first, const char *last)
{
    // Qt's reading rounds correctly and, unlike strtod, ignores the C locale's decimal point.
    return QByteArray(first, last - first).toDouble();
}

} // namespace shortest
