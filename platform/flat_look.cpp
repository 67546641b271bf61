// The flat frame and text box, in the palette's colours.
#include "platform/flat_look.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

// The line runs this far below the frame's top, through the middle of the caption.
constexpr int LineTop = 6;
// Where the caption's gap in the line starts, and the room on each side of the caption,
// which is centred in a space one blank wider than itself, as group boxes lay it out.
constexpr int CaptionLeft = 6;
constexpr int CaptionPadding = 2;

// Over a style of the application's own kind, so that all but the line look the same.
class FlatTextBoxStyle final : public QProxyStyle {
public:
    FlatTextBoxStyle() : QProxyStyle(QApplication::style()->name()) {}

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        if (metric == PM_DefaultFrameWidth)
            return 1;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_PanelLineEdit)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
        painter->setPen(option->palette.color(QPalette::Dark));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    }
};

} // namespace

void FlatFrame::paintEvent(QPaintEvent *event)
{
    // Most repaints are of a control inside, away from the line and the caption.
    const QRect line(0, LineTop, width(), height() - LineTop);
    const QRegion edges = QRegion(line) - QRegion(line.adjusted(1, 1, -1, -1));
    const QRect captionBand(0, 0, width(), fontMetrics().height());
    if (!event->region().intersects(edges) && !event->region().intersects(captionBand))
        return;

    QPainter painter(this);
    const QString caption = title();
    QRect captionRect;
    if (!caption.isEmpty()) {
        const QFontMetrics metrics = fontMetrics();
        const int width = metrics.size(Qt::TextShowMnemonic, caption + u' ').width();
        captionRect = QRect(CaptionLeft, 0, width + 2 * CaptionPadding, metrics.height());
        painter.setClipRegion(QRegion(rect()) - captionRect);
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(0, LineTop, width() - 1, height() - LineTop - 1);
    if (caption.isEmpty())
        return;
    painter.setClipping(false);
    style()->drawItemText(&painter, captionRect.adjusted(CaptionPadding, 0, -CaptionPadding, 0),
                          Qt::AlignCenter, palette(), isEnabled(), caption,
                          QPalette::WindowText);
}

QStyle *flatTextBoxStyle()
{
    static QStyle *style = [] {
        auto *flat = new FlatTextBoxStyle;
        flat->setParent(qApp);
        return flat;
    }();
    return style;
}
