// Loose values: their text, their number, and the advancing step.
#include "platform/loose_value.h"

#include "platform/runtime.h"

LooseValue LooseValue::fromText(const QString &text)
{
    LooseValue value;
    value.m_value = text;
    return value;
}

LooseValue LooseValue::fromNumber(double number)
{
    LooseValue value;
    value.m_value = number;
    return value;
}

QString LooseValue::text() const
{
    if (const auto *text = std::get_if<QString>(&m_value))
        return *text;
    if (const auto *number = std::get_if<double>(&m_value))
        return runtime::FormatNumber(*number);
    return {};
}

double LooseValue::number() const
{
    if (const auto *number = std::get_if<double>(&m_value))
        return *number;
    // Only a text or nothing gets here: "3.5x" reads as 3.5, while nothing gives an empty text,
    // which has no digits and so reads as 0.
    return runtime::ParseNumber(text());
}

void LooseValue::advance()
{
    // Whatever was held before, a number is held afterwards: nothing becomes 1, and the text
    // "12abc" becomes 13.
    m_value = runtime::ParseNumber(text()) + 1;
}
