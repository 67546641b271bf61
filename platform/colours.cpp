// System colours come from the application palette, so they follow the desktop's theme.
#include "platform/colours.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace {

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
