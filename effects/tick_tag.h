// Tick tags: a timer's counter kept as decimal text in its Tag, and texts chosen by it.
#pragma once

#include "platform/controls.h"
#include "platform/runtime.h"

#include <QStringView>

#include <span>

// Steps the counter and returns the new tag, which the rest of the tick reads.
inline QString stepTickTag(Timer &timer)
{
    timer.setTag(runtime::FormatNumber(runtime::ParseNumber(timer.Tag()) + 1));
    return timer.Tag();
}

// A text that belongs to one exact value of a tick tag.
struct TickText {
    QStringView tick;
    QStringView text;
};

// The first row whose tick is exactly the tag, or nullptr.
inline const TickText *findTickText(std::span<const TickText> rows, const QString &tag)
{
    for (const TickText &row : rows) {
        if (row.tick == tag)
            return &row;
    }
    return nullptr;
}
