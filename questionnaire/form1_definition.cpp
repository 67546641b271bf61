// Form1 as the designer laid it out: every control with its design values, in twips,
// each container's controls listed front to back.
#include "questionnaire/form1_definition.h"

#include "platform/message_box.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr DesignColour White = 0x00FFFFFF;
constexpr DesignColour PaleGreen = 0x00C0FFC0;
constexpr DesignColour SystemWindow = 0x80000005;
constexpr DesignColour SystemWindowText = 0x80000008;
constexpr DesignColour SystemHighlight = 0x8000000D;

// These fonts are set up as the program starts, so Form1Definition must not be called from another
// source file's static initialiser, which might run before them.
const FontDef TitleFont{.face = u"Comic Sans MS"_s, .points = 27.75, .bold = true};
const FontDef BoldFont{.face = u"Comic Sans MS"_s, .points = 9.75, .bold = true};
const FontDef HintFont{.face = u"Comic Sans MS"_s, .points = 9, .bold = true};
const FontDef ButtonFont{.face = u"Comic Sans MS"_s, .points = 9};
const FontDef CreditsFont{.face = u"Arial Narrow"_s, .points = 8.25};

// The man's traits, then the woman's, in index order.
constexpr const char16_t *TraitCaptions[TraitCount] = {
    u"Туповатый",       u"Толстый",          u"Бомж какой-то",
    u"Храпит как трактор)", u"Любит большую грудь", u"Алкашло)",
    u"Весёлый",         u"Энергичный",       u"Романтичный",
    u"Красивый)",
    u"Длинные волосы)", u"Тупая нафиг)",     u"Ненавидит мужской пол",
    u"Клаассная^^",     u"Красивая",         u"Афигенная тёлка)",
    u"Позитивная",      u"Не пьющая",        u"Большая груууудь)))",
    u"Любит музыку",
};

// A panel's ten boxes, listed as the designer stacks them: the last index in front.
void addTraitBoxes(std::vector<ControlDef> &controls, const QString &panel, int firstIndex)
{
    // Counting down puts the last index in front, while tab order still follows the index. With
    // firstIndex 10 the first box pushed is Check1(19): top 1080 + 360 * 9 = 4320, tab index 29.
    // The last is Check1(10), at top 1080 with tab index 20.
    for (int index = firstIndex + 9; index >= firstIndex; --index) {
        controls.push_back({.kind = ControlKind::CheckBox,
                            .name = QStringLiteral("Check1(%1)").arg(index),
                            .container = panel,
                            .left = 120,
                            .top = 1080 + 360 * (index - firstIndex),
                            .width = 2415,
                            .height = 255,
                            .text = QString::fromUtf16(TraitCaptions[index]),
                            .tabIndex = 10 + index,
                            .backColor = White});
    }
}

// Not opaque, so its backColor is never painted and only the border line shows over the fill. It
// has no text, hence the spoken name.
ControlDef barOutline(const char16_t *name, int top, int tabIndex, const char16_t *spoken)
{
    return {.kind = ControlKind::Label, .name = QString::fromUtf16(name), .container = u"Frame4"_s,
            .left = 120, .top = top, .width = 2400, .height = 495, .tabIndex = tabIndex,
            .visible = false, .foreColor = SystemWindowText, .backColor = SystemWindow,
            .border = true, .accessibleName = QString::fromUtf16(spoken)};
}

// Uses the same left, height and hidden start as barOutline, so with an equal top the two
// coincide. Only the width varies, and opaque makes the highlight colour visible.
ControlDef barFill(const char16_t *name, int top, int width, const char16_t *caption,
                   int tabIndex)
{
    return {.kind = ControlKind::Label, .name = QString::fromUtf16(name), .container = u"Frame4"_s,
            .left = 120, .top = top, .width = width, .height = 495,
            .text = QString::fromUtf16(caption), .tabIndex = tabIndex, .visible = false,
            .font = BoldFont, .foreColor = SystemWindowText, .backColor = SystemHighlight,
            .alignment = Alignment::Centre, .opaque = true};
}

// No accessibleName is given, so makeTextBox uses the design text as the spoken name. The limit of
// 11 goes to OneLineEdit.
ControlDef nameBox(const char16_t *name, const QString &container, int left, const QString &text,
                   int tabIndex)
{
    return {.kind = ControlKind::TextBox, .name = QString::fromUtf16(name), .container = container,
            .left = left, .top = 240, .width = 1455, .height = 375, .text = text,
            .tabIndex = tabIndex, .font = BoldFont, .alignment = Alignment::Centre, .flat = true,
            .maxLength = 11};
}

// The three panels stand in Frame1 at 120, 2880 and 5640, a step of 2760 that leaves 105 twips
// between panels 2655 wide. The last ends at 8295, within Frame1's 8415.
ControlDef panel(const char16_t *name, int left, const char16_t *caption, int tabIndex)
{
    return {.kind = ControlKind::Frame, .name = QString::fromUtf16(name), .container = u"Frame1"_s,
            .left = left, .top = 120, .width = 2655, .height = 4815,
            .text = QString::fromUtf16(caption), .tabIndex = tabIndex, .backColor = White};
}

// A picture has no text for a screen reader, so the description becomes its accessible name.
ControlDef picture(const char16_t *name, const QString &container, int height,
                   const char16_t *file, const char16_t *description)
{
    return {.kind = ControlKind::Image, .name = QString::fromUtf16(name), .container = container,
            .left = 120, .top = 240, .width = 750, .height = height,
            .picture = QString::fromUtf16(file), .accessibleName = QString::fromUtf16(description)};
}

// Names no container, as buildControl always parents a timer to the form. Even an enabled timer
// belongs to a window whose timers go live in Show and stop in Unload.
ControlDef timer(const char16_t *name, int interval, bool enabled, const char16_t *tag)
{
    return {.kind = ControlKind::Timer, .name = QString::fromUtf16(name),
            .interval = interval, .enabled = enabled, .tag = QString::fromUtf16(tag)};
}

// Upright, his and her panels side by side with the third below them; turned, the title
// and the credits beside the panels. Every control keeps its place inside its panel.
NarrowArrangements phoneArrangements()
{
    // The sizes fit together, so change them together. Upright, Frame4 is centred in Frame1, (5490
    // - 2655) / 2 = 1417, and starts 60 below the upper panels: 60 + 4815 + 60 = 4935. Turned,
    // Frame1 ends at 60 + 8415 = 8475, where the title begins; it has its design size there, so
    // the panels inside need no entries.
    return {.upright = {5610, 11070,
                        {{u"Label1"_s, 60, 120, 5490, 855}, {u"Frame1"_s, 60, 960, 5490, 9810},
                         {u"Frame2"_s, 60, 60, 2655, 4815}, {u"Frame3"_s, 2775, 60, 2655, 4815},
                         {u"Frame4"_s, 1417, 4935, 2655, 4815},
                         {u"Label2"_s, 1815, 10825, 3735, 255}}},
            .turned = {12480, 5175,
                       {{u"Label1"_s, 8475, 60, 4005, 855}, {u"Frame1"_s, 60, 60, 8415, 5055},
                        {u"Label2"_s, 8685, 4860, 3735, 255}}}};
}

WindowDef makeDefinition()
{
    // The client width is Frame1's 8415 plus a margin of 120 on each side. The caption starts
    // empty, so the accessible name is what identifies the window to a listener.
    WindowDef form{.name = u"Form1"_s,
                   .caption = {},
                   .clientWidth = 8655,
                   .clientHeight = 6315,
                   .border = BorderStyle::FixedSingle,
                   .minButton = true,
                   .maxButton = false,
                   .showInTaskbar = true,
                   .icon = u":/assets/paroskop.ico"_s,
                   .backColor = White,
                   .accessibleName = ApplicationTitle,
                   .narrow = phoneArrangements()};
    // The order below matters twice: a container must precede its contents, or buildControl's
    // caller cannot find it, and among siblings the earlier one lies in front.
    auto &c = form.controls;
    c.push_back(timer(u"Timer4", 501, true, u"0"));
    c.push_back(timer(u"Timer3", 210, true, u""));
    // The one timer that starts disabled; the other three start enabled.
    c.push_back(timer(u"Timer2", 300, false, u""));
    c.push_back({.kind = ControlKind::Frame, .name = u"Frame1"_s, .left = 120, .top = 960,
                 .width = 8415, .height = 5055, .tabIndex = 2, .backColor = White});

    c.push_back(panel(u"Frame4", 5640, u"Скрещиваем хД", 5));
    // Hidden and locked from the start. It keeps its place in the focus order, but a hidden widget
    // is skipped both by Tab and by Window::Show.
    c.push_back({.kind = ControlKind::TextBox, .name = u"Text3"_s, .container = u"Frame4"_s,
                 .left = 1080, .top = 240, .width = 1455, .height = 375, .text = u"думаю"_s,
                 .tabIndex = 9, .visible = false, .font = BoldFont,
                 .alignment = Alignment::Centre, .flat = true, .locked = true, .maxLength = 11});
    // Tab index 6 comes before the text boxes at 7 to 9 and the check boxes from 10, so the button
    // precedes them all in the focus order.
    c.push_back({.kind = ControlKind::CommandButton, .name = u"Command1"_s,
                 .container = u"Frame4"_s, .left = 120, .top = 4320, .width = 2415,
                 .height = 375, .text = u"Продолжаем, да )"_s, .tabIndex = 6,
                 .font = ButtonFont, .backColor = White});
    // Reaches down to 4080 + 375 = 4455 and so overlaps the button, which starts at 4320; the
    // button is listed earlier and stays in front. Being announced makes it a NoticeLabel, read
    // out as it appears.
    c.push_back({.kind = ControlKind::Label, .name = u"Label9"_s, .container = u"Frame4"_s,
                 .left = 120, .top = 4080, .width = 2415, .height = 375,
                 .text = u"Нажми ещё раз кнопку =)"_s, .tabIndex = 36, .visible = false,
                 .font = HintFont, .alignment = Alignment::Centre, .announced = true});
    // The outlines come before the fills so that their borders are drawn on top. They pair by top:
    // Label4 with Label3 at 1560, Label5 with Label6 at 2280, Label7 with Label8 at 3000.
    c.push_back(barOutline(u"Label7", 3000, 34, u"Полоса 3"));
    c.push_back(barOutline(u"Label5", 2280, 32, u"Полоса 2"));
    c.push_back(barOutline(u"Label4", 1560, 30, u"Полоса 1"));
    c.push_back(picture(u"Image3", u"Frame4"_s, 1005, u":/assets/male_female.jpg",
                        u"Мужской и женский знак"));
    // The first fill is laid out full, at 2401 against the outline's 2400, with its caption in
    // place; the other two begin as slivers of 15 without text.
    c.push_back(barFill(u"Label3", 1560, 2401, u"100%", 31));
    c.push_back(barFill(u"Label6", 2280, 15, u"", 33));
    c.push_back(barFill(u"Label8", 3000, 15, u"", 35));

    c.push_back(panel(u"Frame3", 2880, u"Женщина", 4));
    addTraitBoxes(c, u"Frame3"_s, 10);
    c.push_back(nameBox(u"Text2", u"Frame3"_s, 1080, Text2DesignText, 8));
    c.push_back(picture(u"Image2", u"Frame3"_s, 750, u":/assets/female.jpg", u"Женский знак"));

    c.push_back(panel(u"Frame2", 120, u"Мужик", 3));
    // Indexes 0 to 9 get tab indexes 10 to 19, so Tab visits these boxes before those of Frame3,
    // at 20 to 29, although Frame3 is listed first.
    addTraitBoxes(c, u"Frame2"_s, 0);
    c.push_back(nameBox(u"Text1", u"Frame2"_s, 960, Text1DesignText, 7));
    c.push_back(picture(u"Image1", u"Frame2"_s, 750, u":/assets/male.jpg", u"Мужской знак"));

    c.push_back(timer(u"Timer1", 300, true, u"0"));
    // Its right edge, 4800 + 3735 = 8535, matches that of Frame1, 120 + 8415, so the right-aligned
    // text ends flush with the panel.
    c.push_back({.kind = ControlKind::Label, .name = u"Label2"_s, .left = 4800, .top = 6070,
                 .width = 3735, .height = 255, .text = CreditsText,
                 .tabIndex = 1, .font = CreditsFont, .alignment = Alignment::Right});
    // Listed last and therefore at the back: the title reaches down to 120 + 855 = 975, and
    // Frame1, starting at 960, covers the last 15 twips.
    c.push_back({.kind = ControlKind::Label, .name = u"Label1"_s, .left = 120, .top = 120,
                 .width = 8415, .height = 855, .text = u"Пароскоп :ь"_s, .tabIndex = 0,
                 .font = TitleFont, .foreColor = PaleGreen, .alignment = Alignment::Centre});
    return form;
}

} // namespace

const WindowDef &Form1Definition()
{
    // Built on the first call and kept until the program ends, so every caller gets the same
    // object and may hold on to the reference.
    static const WindowDef definition = makeDefinition();
    return definition;
}
