// Number texts for standard libraries without floating-point std::to_chars and
// std::from_chars (emscripten's libc++ 13); where they exist, the runtime uses those, and a
// test holds these to them.
#pragma once

#include <QByteArray>

namespace shortest {

enum class Notation {
    Fixed,   // plain digits, however long
    General, // plain digits, or an exponent where printf's %g would use one
};

// The shortest text that reads back as x, as std::to_chars(first, last, x, format) writes it.
QByteArray text(double x, Notation notation);
// The number that the whole of [first, last) spells, as std::from_chars reads it: an
// optional '-', digits and an optional fraction, never empty.
double read(const char *first, const char *last);

} // namespace shortest
