/*
 * Takes a grabbed picture, finds its reference by system, release and rounded screen density, and
 * compares the two pixel by pixel. Small colour steps and a handful of stray pixels are tolerated;
 * beyond that the grab and a map of the differences are saved, and the failure message names the
 * saved grab. In update mode the grab becomes the reference and nothing is compared.
 */
#include "tests/support/pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QSysInfo>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

// A release's pictures are its own: the faces, FreeType and Qt that draw the letters all
// change between releases, and a face of the same version lands a pixel apart on another.
QString referencePath(const QString &name)
{
    const int density = qRound(qApp->devicePixelRatio());
    return QStringLiteral(PAROSKOP_PICTURES_DIR "/%1-%2/%3x/%4.png")
        .arg(QSysInfo::productType(), QSysInfo::productVersion())
        .arg(density)
        .arg(name);
}

// A step of 24 in a channel still counts as equal, 25 does not; alpha counts like a colour.
bool differs(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) > ChannelTolerance
           || std::abs(qGreen(a) - qGreen(b)) > ChannelTolerance
           || std::abs(qBlue(a) - qBlue(b)) > ChannelTolerance
           || std::abs(qAlpha(a) - qAlpha(b)) > ChannelTolerance;
}

// The reference faded to grey, with every differing pixel in red.
QImage differenceImage(const QImage &shown, const QImage &reference, QRect *where, int *count)
{
    // Both pictures must have the same size, which the caller checks first, because the loops take
    // their bounds from `shown` alone.
    QImage image(shown.size(), QImage::Format_RGB32);
    *count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb expected = reference.pixel(x, y);
            if (differs(shown.pixel(x, y), expected)) {
                image.setPixel(x, y, qRgb(255, 0, 0));
                *where |= QRect(x, y, 1, 1);
                ++*count;
            } else {
                // Squeezed into the light range so that the red stands out: black becomes 160,
                // white 160 + 95 = 255.
                const int grey = 160 + qGray(expected) * 95 / 255;
                image.setPixel(x, y, qRgb(grey, grey, grey));
            }
        }
    }
    return image;
}

QString saveForLooking(const QString &name, const QImage &shown, const QImage &difference)
{
    QDir().mkpath(u"pictures-differ"_s);
    const QString base = QDir::current().absoluteFilePath(
        u"pictures-differ/%1-%2x"_s.arg(name).arg(qRound(qApp->devicePixelRatio())));
    shown.save(base + u".png"_s);
    // Null when there was no reference of the same size to compare with.
    if (!difference.isNull())
        difference.save(base + u"-difference.png"_s);
    return base + u".png"_s;
}

} // namespace

void compareWithReference(const QImage &grabbed, const QString &name)
{
    const QImage shown = grabbed.convertToFormat(QImage::Format_ARGB32);
    const QString path = referencePath(name);
    // Being set is enough, even to an empty value.
    if (qEnvironmentVariableIsSet("PAROSKOP_UPDATE_PICTURES")) {
        QDir().mkpath(QFileInfo(path).path());
        QVERIFY2(shown.save(path), qPrintable(path));
        return;
    }
    // A missing or unreadable file gives a null image, and converting it leaves it null.
    const QImage reference = QImage(path).convertToFormat(QImage::Format_ARGB32);
    if (reference.isNull())
        QFAIL(qPrintable(u"no reference %1; shown as %2"_s.arg(path, saveForLooking(name, shown, {}))));
    if (reference.size() != shown.size()) {
        QFAIL(qPrintable(u"%1: %2×%3 shown, %4×%5 in the reference; shown as %6"_s
                             .arg(name)
                             .arg(shown.width()).arg(shown.height())
                             .arg(reference.width()).arg(reference.height())
                             .arg(saveForLooking(name, shown, {}))));
    }
    QRect where;
    int count = 0;
    const QImage difference = differenceImage(shown, reference, &where, &count);
    if (count <= DifferingPixelsAllowed)
        return;
    // QFAIL leaves only this function, so the calling test runs on unless it checks for the
    // failure itself.
    QFAIL(qPrintable(u"%1: %2 pixels differ, within %3,%4 %5×%6 (device pixels); shown as %7"_s
                         .arg(name)
                         .arg(count)
                         .arg(where.x()).arg(where.y()).arg(where.width()).arg(where.height())
                         .arg(saveForLooking(name, shown, difference))));
}
