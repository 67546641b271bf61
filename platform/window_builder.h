// Turns a window definition into its widgets: every control made with its designer's
// properties, stacked and put in focus order as the designer listed them.
#pragma once

#include "platform/controls.h"
#include "platform/definition.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class FormWidget;
class QWidget;

struct BuiltWindow {
    FormWidget *widget = nullptr; // its caller owns it
    std::map<QString, std::unique_ptr<Control>> controls;
    // The controls that take focus, in the order Tab visits them.
    std::vector<QWidget *> focusOrder;
};

// The window's title is left to its owner; onClose runs when the user closes it.
BuiltWindow buildWindow(const WindowDef &definition, std::function<void()> onClose);
