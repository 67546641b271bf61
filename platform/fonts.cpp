// Font realization and the substitutes for faces that Debian does not ship.
#include "platform/fonts.h"

#include "platform/design_units.h"

#include <QDirIterator>
#include <QFontDatabase>

QFont designFont(const FontDef &font)
{
    QFont result(font.face);
    result.setPixelSize(pointsToPixels(font.points));
    result.setBold(font.bold);
    result.setUnderline(font.underline);
    return result;
}

QFont defaultFont()
{
    return designFont({.face = QStringLiteral("Liberation Sans"), .points = 8.25});
}

void loadEmbeddedFonts()
{
    // Where the system has none of the faces (Windows, the web), the build embeds them.
    QDirIterator file(QStringLiteral(":/fonts"), QDir::Files);
    while (file.hasNext())
        QFontDatabase::addApplicationFont(file.next());
}

void installFontSubstitutes()
{
    // Debian's faces, or the cuts of them that the build embeds, named apart from the
    // originals as their licences ask.
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Andika"), QStringLiteral("Paroskop Casual")});
    QFont::insertSubstitutions(QStringLiteral("Liberation Sans"), {QStringLiteral("Paroskop Base")});
    QFont::insertSubstitutions(QStringLiteral("Arial Narrow"),
                               {QStringLiteral("Liberation Sans Narrow"),
                                QStringLiteral("Paroskop Narrow")});
}
