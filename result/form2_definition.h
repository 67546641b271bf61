// The result window's definition.
#pragma once

#include "platform/definition.h"

const WindowDef &Form2Definition();
