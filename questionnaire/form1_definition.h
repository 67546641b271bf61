// The questionnaire window's definition and the design texts that its handlers compare against.
#pragma once

#include "platform/definition.h"

// What the name boxes hold until the user types a name.
inline const QString Text1DesignText = QStringLiteral("Его имя");
inline const QString Text2DesignText = QStringLiteral("Её имя");

// The credits line as designed; the title effects come back to it after their count.
inline const QString CreditsText = QStringLiteral("[VX™] Brisko / Vantuk / Glimar");

inline constexpr int TraitCount = 20;

const WindowDef &Form1Definition();
