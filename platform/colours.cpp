// System colours come from the application palette, so they follow the desktop's theme
// as far as it fits the design's own white backgrounds.
#include "platform/colours.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr double ReadableText = 4.5; // WCAG AA for text
constexpr double VisibleShape = 3;   // WCAG AA for the parts of a control

double relativeLuminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
           + 0.0722 * linear(colour.blueF());
}

// The design paints white under every text whose colour it leaves to the toolkit, and the
// bars show system colour 8 on 13 inside an outline of 8, all on white.
bool fitsWhiteDesign(const QPalette &palette)
{
    const QColor white(Qt::white);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        const auto colour = [&](QPalette::ColorRole role) { return palette.color(group, role); };
        const QColor text = colour(QPalette::Text);
        if (contrastRatio(colour(QPalette::WindowText), white) < ReadableText
            || contrastRatio(colour(QPalette::ButtonText), white) < ReadableText
            || contrastRatio(text, colour(QPalette::Base)) < ReadableText
            || contrastRatio(text, white) < ReadableText
            || contrastRatio(text, colour(QPalette::Highlight)) < ReadableText
            || contrastRatio(colour(QPalette::Highlight), white) < VisibleShape)
            return false;
    }
    return true;
}

// Qt's own light palette, the one the design was drawn against.
QPalette lightPalette()
{
    QPalette palette(QColor(0xef, 0xef, 0xef));
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Midlight, QColor(0xca, 0xca, 0xca));
        palette.setColor(group, QPalette::Mid, QColor(0xb8, 0xb8, 0xb8));
        palette.setColor(group, QPalette::Dark, QColor(0x9f, 0x9f, 0x9f));
        palette.setColor(group, QPalette::Shadow, QColor(0x76, 0x76, 0x76));
        palette.setColor(group, QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    }
    return palette;
}

QPalette::ColorRole systemColourRole(int index)
{
    switch (index) {
    case 5: return QPalette::Base;       // window background
    case 8: return QPalette::Text;       // window text
    case 13: return QPalette::Highlight; // highlight
    default: return QPalette::Window;
    }
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

void fitPaletteToDesign()
{
    if (!fitsWhiteDesign(QApplication::palette()))
        QApplication::setPalette(lightPalette());
}

QColor toQColor(DesignColour colour)
{
    if (colour & 0x80000000u)
        return QGuiApplication::palette().color(systemColourRole(int(colour & 0xFFu)));
    return QColor(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu));
}

void setBackground(QWidget *widget, DesignColour colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, toQColor(colour));
    palette.setColor(QPalette::Button, toQColor(colour));
    widget->setPalette(palette);
}

void setForeground(QWidget *widget, DesignColour colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, toQColor(colour));
    palette.setColor(QPalette::Text, toQColor(colour));
    widget->setPalette(palette);
}
