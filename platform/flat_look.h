// The designer's flat looks, drawn by hand: a frame's single line with its caption set
// into it, and a text box's thin line. A style sheet draws the same, at a cost in every
// paint of the widget and of all it contains.
#pragma once

#include <QGroupBox>

class QFontMetrics;
class QStyle;

// How far below a frame's top its line runs, through the middle of the caption.
inline constexpr int FrameLineTop = 6;

// The gap a frame's caption makes in its line, and the part of the gap the caption is
// centred in: one blank wider than the caption, as group boxes lay it out.
QRect frameCaptionGap(const QFontMetrics &metrics, const QString &caption);
QRect frameCaptionText(const QRect &gap);

class FlatFrame final : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The style of a flat text box: a one-pixel line in the palette's dark colour.
QStyle *flatTextBoxStyle();
