// The near misses of a listed name, each with what was done to it: the slips a user makes
// in typing it, which an exact comparison must tell from the name itself.
#pragma once

#include <QList>
#include <QString>

struct NearMiss {
    QString how;
    QString text;
};

QList<NearMiss> nearMisses(const QString &name);
