// The flat frame and text box, in the palette's colours.
#include "platform/flat_look.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

// Where the caption's gap in the line starts, and the room on each side of the caption.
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

QRect frameCaptionGap(const QFontMetrics &metrics, const QString &caption)
{
    const int width = metrics.size(Qt::TextShowMnemonic, caption + u' ').width();
    return QRect(CaptionLeft, 0, width + 2 * CaptionPadding, metrics.height());
}

QRect frameCaptionText(const QRect &gap)
{
    return gap.adjusted(CaptionPadding, 0, -CaptionPadding, 0);
}

void FlatFrame::paintEvent(QPaintEvent *event)
{
    // Most repaints are of a control inside, away from the line and the caption.
    const QRect line(0, FrameLineTop, width(), height() - FrameLineTop);
    const QRegion edges = QRegion(line) - QRegion(line.adjusted(1, 1, -1, -1));
    const QRect captionBand(0, 0, width(), fontMetrics().height());
    if (!event->region().intersects(edges) && !event->region().intersects(captionBand))
        return;

    QPainter painter(this);
    const QString caption = title();
    QRect captionGap;
    if (!caption.isEmpty()) {
        captionGap = frameCaptionGap(fontMetrics(), caption);
        painter.setClipRegion(QRegion(rect()) - captionGap);
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(0, FrameLineTop, width() - 1, height() - FrameLineTop - 1);
    if (caption.isEmpty())
        return;
    painter.setClipping(false);
    style()->drawItemText(&painter, frameCaptionText(captionGap), Qt::AlignCenter, palette(),
                          isEnabled(), caption, QPalette::WindowText);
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
