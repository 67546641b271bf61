// Form2 as the designer laid it out: a small tool window with the score, the message
// and a picture. Both captions here are placeholders that loading replaces; the user may
// select them to copy the result.
#include "result/form2_definition.h"

using namespace Qt::Literals::StringLiterals;

namespace {

WindowDef makeDefinition()
{
    WindowDef form{.name = u"Form2"_s,
                   .caption = u"херня xD"_s,
                   .clientWidth = 4560,
                   .clientHeight = 2460,
                   .border = BorderStyle::FixedToolWindow,
                   .minButton = false,
                   .maxButton = false,
                   .showInTaskbar = false,
                   .icon = {},
                   .backColor = 0x00FFFFFF,
                   .readOnOpen = true};
    form.controls = {
        {.kind = ControlKind::Label, .name = u"Label2"_s, .left = 120, .top = 1080,
         .width = 4335, .height = 1335,
         .text = u"Ну чтож) #% вполне показатель) Программа была создана с морем позитива и "
                 u"положительной энергией, так что улыбайтесь чаще) "_s,
         .tabIndex = 1, .alignment = Alignment::Centre, .selectable = true},
        {.kind = ControlKind::Label, .name = u"Label1"_s, .left = 960, .top = 240,
         .width = 3495, .height = 495, .text = u"Совместимость: 100%"_s, .tabIndex = 0,
         .font = FontDef{.face = u"Comic Sans MS"_s, .points = 15.75, .bold = true,
                         .underline = true},
         .alignment = Alignment::Centre, .selectable = true},
        {.kind = ControlKind::Image, .name = u"Image1"_s, .left = 120, .top = 120,
         .width = 750, .height = 840,
         .picture = u":/assets/transgender.jpg"_s, .accessibleName = u"Знак ⚧"_s},
    };
    return form;
}

} // namespace

const WindowDef &Form2Definition()
{
    static const WindowDef definition = makeDefinition();
    return definition;
}
