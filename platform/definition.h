// Window definitions as data: a window's design values and its controls, in twips,
// exactly as the window designer lists them. window_builder.cpp turns them into widgets.
#pragma once

#include <QString>

#include <optional>
#include <vector>

// Colours as the designer writes them: 0x00BBGGRR, or 0x8000000n for system colour n.
using DesignColour = quint32;

enum class ControlKind { Frame, Label, TextBox, CheckBox, CommandButton, Image, Timer };

// 0 left, 1 right, 2 centred, as the designer numbers them.
enum class Alignment { Left = 0, Right = 1, Centre = 2 };

struct FontDef {
    QString face;
    double points = 0;
    bool bold = false;
    bool underline = false;
};

struct ControlDef {
    ControlKind kind;
    QString name;      // array members carry their index: "Check1(3)"
    QString container; // empty for controls placed directly on the window
    int left = 0;      // twips, inside the container
    int top = 0;
    int width = 0;
    int height = 0;
    QString text;      // caption or text
    int tabIndex = -1; // -1: takes no part in the focus order
    bool visible = true;
    std::optional<FontDef> font; // none: the toolkit's default font
    std::optional<DesignColour> foreColor;
    std::optional<DesignColour> backColor; // shown only where the control is opaque
    Alignment alignment = Alignment::Left;
    bool border = false;  // labels: a single-line border
    bool opaque = false;  // labels: paint the background colour
    bool selectable = false; // labels: the mouse selects and copies the text; never focused
    bool flat = false;    // text boxes: a thin line instead of a sunken edge
    bool locked = false;  // text boxes: no typing, the focus still allowed
    int maxLength = 0;    // text boxes: characters as the user sees them; 0 for no limit
    QString picture;      // images: resource path, shown unscaled
    int interval = 0;     // timers, milliseconds
    bool enabled = true;  // timers
    QString tag;
    // What a screen reader calls a control that shows no text of its own (pictures,
    // empty bar outlines); the others are known by their text.
    QString accessibleName;
    // Labels: a screen reader speaks the text as the label appears, the focus staying put.
    bool announced = false;
};

enum class BorderStyle { FixedSingle = 1, FixedToolWindow = 4 };

// A control's place in a narrow arrangement, in twips inside its container.
struct NarrowPlace {
    QString control;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Where a page is too small for the design, as on a phone: the window's client size and
// the places of the few controls that move; the others keep theirs inside their panels.
struct NarrowArrangement {
    int clientWidth = 0; // twips
    int clientHeight = 0;
    std::vector<NarrowPlace> places;
};

// Only the page applies these; a desktop's screen always has room for the design.
struct NarrowArrangements {
    NarrowArrangement upright; // a page taller than wide
    NarrowArrangement turned;
};

struct WindowDef {
    QString name;
    QString caption;
    int clientWidth = 0; // twips
    int clientHeight = 0;
    BorderStyle border = BorderStyle::FixedSingle;
    bool minButton = false;
    bool maxButton = false;
    bool showInTaskbar = true;
    QString icon; // resource path; empty for none
    DesignColour backColor = 0x00FFFFFF;
    // What a screen reader calls the window; empty: its caption.
    QString accessibleName;
    // A screen reader reads all the window's texts as it opens, as it reads a message box.
    bool readOnOpen = false;
    // None: the design's places on every page.
    std::optional<NarrowArrangements> narrow;
    // Within each container, listed front to back: the first listed lies in front.
    std::vector<ControlDef> controls;
};
