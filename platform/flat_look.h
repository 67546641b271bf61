// The designer's flat looks, drawn by hand: a frame's single line with its caption set
// into it, and a text box's thin line. A style sheet draws the same, at a cost in every
// paint of the widget and of all it contains.
#pragma once

#include <QGroupBox>

class QStyle;

class FlatFrame final : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The style of a flat text box: a one-pixel line in the palette's dark colour.
QStyle *flatTextBoxStyle();
