/*
 * Alters a name in one small way at a time and keeps the results that really differ from it. Each
 * helper works on its own copy of the text, so the changes do not add up.
 */
#include "tests/support/near_misses.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

QString swapYo(QString text)
{
    for (QChar &c : text) {
        if (c == u'ё' || c == u'Ё')
            c = c == u'ё' ? u'е' : u'Е';
        else if (c == u'е' || c == u'Е')
            c = c == u'е' ? u'ё' : u'Ё';
    }
    return text;
}

QString flipFirstCase(QString text)
{
    text[0] = text[0].isUpper() ? text[0].toLower() : text[0].toUpper();
    return text;
}

QString breveDropped(QString text)
{
    return text.replace(u'й', u'и').replace(u'Й', u'И');
}

// Its first letter that a Latin letter looks exactly like, as the other keyboard layout or a
// pasted text has it.
QString firstLookAlikeLatin(QString text)
{
    // Paired by position: a letter found in the first string is replaced by the one at the same
    // index in the second, so both must stay equally long.
    static const QString cyrillic = u"АВЕКМНОРСТХаеорсух"_s;
    static const QString latin = u"ABEKMHOPCTXaeopcyx"_s;
    for (QChar &c : text) {
        if (const qsizetype at = cyrillic.indexOf(c); at >= 0) {
            c = latin[at];
            break;
        }
    }
    return text;
}

QString secondAndThirdSwapped(QString text)
{
    std::swap(text[1], text[2]);
    return text;
}

} // namespace

QList<NearMiss> nearMisses(const QString &name)
{
    // The name must have at least three characters, because its first three are indexed unchecked.
    QList<NearMiss> misses = {
        {u"ё and е swapped"_s, swapYo(name)},
        {u"first letter's case flipped"_s, flipFirstCase(name)},
        {u"upper case"_s, name.toUpper()},
        {u"lower case"_s, name.toLower()},
        {u"blank before"_s, u" "_s + name},
        {u"blank after"_s, name + u" "_s},
        {u"last letter left out"_s, name.chopped(1)},
        {u"first letter left out"_s, name.mid(1)},
        {u"last letter doubled"_s, name + name.back()},
        {u"a letter more inside"_s, name.left(2) + name[1] + name.mid(2)},
        {u"й written as и"_s, breveDropped(name)},
        {u"a letter in its Latin look-alike"_s, firstLookAlikeLatin(name)},
        {u"second and third letters swapped"_s, secondAndThirdSwapped(name)},
    };
    // A change may leave the name as it was: «Анна» with its second and third letters swapped is
    // still «Анна». Equal misses stay, such as «анна» from both the flipped first letter and lower
    // case.
    misses.removeIf([&name](const NearMiss &miss) { return miss.text == name; });
    return misses;
}
