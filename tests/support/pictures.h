// A grab compared with its reference picture in the source tree, or written as the new
// reference when the test runs with PAROSKOP_UPDATE_PICTURES set (tests/pictures/update.sh).
#pragma once

#include <QImage>
#include <QString>

// Pixels whose colour channels all lie within this of the reference's count as equal: the
// grey steps of anti-aliased edges where Qt's raster engine rounds a little differently.
inline constexpr int ChannelTolerance = 24;
// A picture differs when more pixels than this differ: fewer than any line or letter has.
inline constexpr int DifferingPixelsAllowed = 8;

// Fails the test when `shown` differs from the reference of that name (the folder follows
// the screen's density); then saves it, with an image of where it differs, into
// pictures-differ/ in the current folder, and says where.
void compareWithReference(const QImage &shown, const QString &name);
