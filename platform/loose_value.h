// A value that holds nothing, a text or a number, as the window's form-level values
// and a handler's counters do.
#pragma once

#include <QString>

#include <variant>

class LooseValue {
public:
    LooseValue() = default;
    static LooseValue fromText(const QString &text);
    static LooseValue fromNumber(double number);

    bool isEmpty() const { return std::holds_alternative<std::monostate>(m_value); }
    bool holdsNumber() const { return std::holds_alternative<double>(m_value); }

    // The text itself, the shortest text of the number, or "" for nothing.
    QString text() const;
    // The numeric value: nothing counts as 0, a text as the number it starts with.
    double number() const;

    // Becomes the number that its text reads as, plus 1.
    void advance();

    // Against a quoted text the comparison is of texts, exactly.
    bool operator==(const QString &text) const { return this->text() == text; }
    bool operator==(const char16_t *text) const { return this->text() == QStringView(text); }

private:
    std::variant<std::monostate, QString, double> m_value;
};
