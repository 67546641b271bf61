// The pictures and the program icon with their @2x variants, as they are compiled into the
// resources, and the faces a player's name is drawn in.
#include "platform/fonts.h"
#include "tests/support/test_main.h"

#include <QFile>
#include <QGlyphRun>
#include <QImage>
#include <QImageReader>
#include <QRawFont>
#include <QTextLayout>
#include <QtEndian>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString IconPath = QStringLiteral(":/assets/paroskop.ico");
// The high-dpi icon: every true-colour size of the plain one, doubled.
const QString DoubleIconPath = QStringLiteral(":/assets/paroskop@2x.ico");

// The icons built in: a page carries the plain one alone (CMakeLists.txt says why).
QStringList builtInIcons()
{
#ifdef Q_OS_WASM
    return {IconPath};
#else
    return {IconPath, DoubleIconPath};
#endif
}

int entryCount(const QString &path)
{
    return path == IconPath ? 12 : 8;
}

// One ICONDIRENTRY, with what its image data says about itself.
struct IconEntry {
    int side = 0;        // bWidth, 0 meaning 256
    int height = 0;      // bHeight
    int colourCount = 0; // bColorCount
    int planes = 0;
    int bitCount = 0;    // wBitCount
    quint32 length = 0;  // dwBytesInRes
    quint32 offset = 0;  // dwImageOffset
    QByteArray data;     // the entry's bytes, empty when they lie outside the file
};

quint16 u16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

QByteArray iconBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The directory read by hand: Qt's reader is lenient enough to load a file Windows would refuse.
QList<IconEntry> readDirectory(const QByteArray &ico, QString *error)
{
    QList<IconEntry> entries;
    if (ico.size() < 6) {
        *error = QStringLiteral("the file is missing or shorter than its ICONDIR");
        return entries;
    }
    if (u16(ico, 0) != 0 || u16(ico, 2) != 1) {
        *error = QStringLiteral("ICONDIR is not that of an icon: reserved %1, type %2")
                     .arg(u16(ico, 0))
                     .arg(u16(ico, 2));
        return entries;
    }
    const int count = u16(ico, 4);
    if (ico.size() < 6 + 16 * count) {
        *error = QStringLiteral("the file ends inside its %1 directory entries").arg(count);
        return entries;
    }
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 6 + 16 * i;
        IconEntry entry;
        entry.side = quint8(ico[at]) == 0 ? 256 : quint8(ico[at]);
        entry.height = quint8(ico[at + 1]) == 0 ? 256 : quint8(ico[at + 1]);
        entry.colourCount = quint8(ico[at + 2]);
        entry.planes = u16(ico, at + 4);
        entry.bitCount = u16(ico, at + 6);
        entry.length = u32(ico, at + 8);
        entry.offset = u32(ico, at + 12);
        if (qint64(entry.offset) + entry.length <= ico.size())
            entry.data = ico.mid(entry.offset, entry.length);
        entries << entry;
    }
    return entries;
}

int bitmapRowBytes(int bitsPerRow)
{
    return (bitsPerRow + 31) / 32 * 4;
}

int gray(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y));
}

bool anyDark(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (gray(image, x, y) < 128)
                return true;
    return false;
}

// The glyphs a text is drawn with, each with the face it comes from, as Qt lays it out:
// split by script, shaped, and with what the font lacks taken from its fallbacks.
QList<std::pair<QString, quint32>> glyphsOf(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<std::pair<QString, quint32>> glyphs;
    for (const QGlyphRun &run : layout.glyphRuns())
        for (const quint32 glyph : run.glyphIndexes())
            glyphs.append({run.rawFont().familyName(), glyph});
    return glyphs;
}

// The name boxes' and the title's face, and the result message's, which is the default one.
QList<std::pair<const char *, QFont>> nameFaces()
{
    return {{"name box", designFont({.face = u"Comic Sans MS"_s, .points = 9.75, .bold = true})},
            {"result message", QApplication::font()}};
}

} // namespace

class TestAssets : public QObject {
    Q_OBJECT

private slots:
    // The arrows are told apart by the picture's top corners: an arrow tip sits in the corner
    // it points to, and nothing else of a sign reaches that far.
    void pictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("arrowUpRight");
        QTest::addColumn<bool>("arrowUpLeft");
        QTest::newRow("male") << ":/assets/male.jpg" << QSize(50, 50) << true << false;
        QTest::newRow("female") << ":/assets/female.jpg" << QSize(50, 50) << false << false;
        QTest::newRow("male and female") << ":/assets/male_female.jpg" << QSize(50, 67) << true << false;
        QTest::newRow("transgender") << ":/assets/transgender.jpg" << QSize(50, 56) << true << true;
        QTest::newRow("male @2x") << ":/assets/male@2x.jpg" << QSize(100, 100) << true << false;
        QTest::newRow("female @2x") << ":/assets/female@2x.jpg" << QSize(100, 100) << false << false;
        QTest::newRow("male and female @2x") << ":/assets/male_female@2x.jpg" << QSize(100, 134) << true << false;
        QTest::newRow("transgender @2x") << ":/assets/transgender@2x.jpg" << QSize(100, 112) << true << true;
    }
    void pictures()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(bool, arrowUpRight);
        QFETCH(bool, arrowUpLeft);

        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), size);

        // White all round the edge: the symbol keeps a margin and the background is not dark.
        const int w = image.width(), h = image.height();
        for (int x = 0; x < w; ++x) {
            QVERIFY2(gray(image, x, 0) > 220, qPrintable(QString("top edge at x=%1").arg(x)));
            QVERIFY2(gray(image, x, h - 1) > 220, qPrintable(QString("bottom edge at x=%1").arg(x)));
        }
        for (int y = 0; y < h; ++y) {
            QVERIFY2(gray(image, 0, y) > 220, qPrintable(QString("left edge at y=%1").arg(y)));
            QVERIFY2(gray(image, w - 1, y) > 220, qPrintable(QString("right edge at y=%1").arg(y)));
        }

        // Bold black strokes, not a blank or a washed-out picture, and not a solid blot.
        int dark = 0, black = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                dark += gray(image, x, y) < 128;
                black += gray(image, x, y) < 40;
            }
        const double darkShare = double(dark) / (w * h);
        QVERIFY2(darkShare > 0.12 && darkShare < 0.40, qPrintable(QString::number(darkShare)));
        QVERIFY2(black > dark / 2, "the strokes are grey, not black");

        const int cornerW = w / 5, cornerH = h / 5;
        QCOMPARE(anyDark(image, QRect(w - cornerW, 0, cornerW, cornerH)), arrowUpRight);
        QCOMPARE(anyDark(image, QRect(0, 0, cornerW, cornerH)), arrowUpLeft);
    }

    // The @2x variant is the same drawing at twice the pixels: scaled down, it is the plain picture.
    void doubledPictures_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"male", "female", "male_female", "transgender"})
            QTest::newRow(name) << name;
    }
    void doubledPictures()
    {
        QFETCH(QString, name);
        const QImage single(u":/assets/%1.jpg"_s.arg(name));
        QImageReader reader(u":/assets/%1@2x.jpg"_s.arg(name));
        const QImage doubled = reader.read();
        QVERIFY2(!single.isNull() && !doubled.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(doubled.size(), 2 * single.size());
        QCOMPARE(doubled.devicePixelRatio(), 2.0); // what makes Qt draw it at the plain size

        const QImage halved = doubled.scaled(single.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        double difference = 0;
        for (int y = 0; y < single.height(); ++y)
            for (int x = 0; x < single.width(); ++x)
                difference += std::abs(gray(halved, x, y) - gray(single, x, y));
        difference /= single.width() * single.height();
        QVERIFY2(difference < 8, qPrintable(QString::number(difference)));
    }

    void iconDirectory_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("bits");
        for (int side : {16, 24, 32, 48})
            QTest::addRow("%d px, 256 colours", side) << IconPath << side << 8;
        for (int side : {16, 24, 32, 48, 64, 72, 96, 128}) {
            QTest::addRow("%d px, 32-bit", side) << IconPath << side << 32;
            if (builtInIcons().contains(DoubleIconPath))
                QTest::addRow("@2x: %d px, 32-bit", 2 * side) << DoubleIconPath << 2 * side << 32;
        }
    }
    void iconDirectory()
    {
        QFETCH(QString, path);
        QFETCH(int, side);
        QFETCH(int, bits);

        QString error;
        const QList<IconEntry> entries = readDirectory(iconBytes(path), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Each row of the table matching exactly one entry: the icon holds exactly these.
        QCOMPARE(entries.size(), entryCount(path));

        QList<IconEntry> matching;
        for (const IconEntry &entry : entries)
            if (entry.side == side && entry.bitCount == bits)
                matching << entry;
        QCOMPARE(matching.size(), 1);
        const IconEntry entry = matching.first();
        QCOMPARE(entry.height, side);
        QCOMPARE(entry.planes, 1);
        QCOMPARE(entry.colourCount, 0); // 0 for 256 colours and for true colour alike
        QVERIFY2(!entry.data.isEmpty(), "the entry's data lies outside the file");

        const QByteArray &data = entry.data;
        if (data.startsWith("\x89PNG\r\n\x1a\n")) {
            QCOMPARE(bits, 32);
            QVERIFY(data.size() >= 33 && data.mid(12, 4) == "IHDR");
            QCOMPARE(qFromBigEndian<quint32>(data.constData() + 16), quint32(side));
            QCOMPARE(qFromBigEndian<quint32>(data.constData() + 20), quint32(side));
            QCOMPARE(int(quint8(data[24])), 8); // bits per channel
            QCOMPARE(int(quint8(data[25])), 6); // RGBA
            return;
        }

        QVERIFY(data.size() >= 40);
        QCOMPARE(u32(data, 0), 40u); // BITMAPINFOHEADER
        QCOMPARE(qint32(u32(data, 4)), side);
        QCOMPARE(qint32(u32(data, 8)), 2 * side); // the colour bitmap and the AND mask
        QCOMPARE(u16(data, 12), 1);
        QCOMPARE(int(u16(data, 14)), bits); // biBitCount
        QCOMPARE(u32(data, 16), 0u);        // uncompressed
        const quint32 coloursUsed = u32(data, 32);
        const int paletteBytes = bits == 8 ? 4 * int(coloursUsed == 0 ? 256 : coloursUsed) : 0;
        if (bits == 8)
            QCOMPARE(paletteBytes, 4 * 256);
        // A length short of this means a missing AND mask or a cut-off bitmap.
        const int expected = 40 + paletteBytes + bitmapRowBytes(bits * side) * side + bitmapRowBytes(side) * side;
        QCOMPARE(int(entry.length), expected);
    }

    void qtReadsIcon_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("index");
        for (const QString &path : builtInIcons())
            for (int index = 0; index < entryCount(path); ++index)
                QTest::addRow("%s image %d", qPrintable(path), index) << path << index;
    }
    void qtReadsIcon()
    {
        QFETCH(QString, path);
        QFETCH(int, index);

        QString error;
        const QList<IconEntry> entries = readDirectory(iconBytes(path), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(entries.size(), entryCount(path));
        const IconEntry &entry = entries.at(index);

        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("ico"));
        QCOMPARE(reader.imageCount(), entryCount(path));
        QVERIFY(reader.jumpToImage(index));
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), QSize(entry.side, entry.side));

        // A round button: transparent corners, an opaque middle.
        const int last = entry.side - 1;
        for (QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            QCOMPARE(qAlpha(image.pixel(corner)), 0);

        // A warm disc inside a dark ring. Channels swapped in the packing would turn it blue.
        const double centre = entry.side / 2.0;
        double discRed = 0, discBlue = 0, ringGray = 0;
        int discPixels = 0, ringPixels = 0, partlyClear = 0;
        for (int y = 0; y < entry.side; ++y)
            for (int x = 0; x < entry.side; ++x) {
                const QRgb pixel = image.pixel(x, y);
                const double r = std::hypot(x + 0.5 - centre, y + 0.5 - centre) / centre;
                if (r < 0.55) {
                    QCOMPARE(qAlpha(pixel), 255);
                    discRed += qRed(pixel);
                    discBlue += qBlue(pixel);
                    ++discPixels;
                } else if (r > 0.86 && r < 0.95 && y + 0.5 > centre) {
                    ringGray += qGray(pixel);
                    ++ringPixels;
                }
                partlyClear += qAlpha(pixel) > 0 && qAlpha(pixel) < 255;
            }
        QVERIFY(discPixels > 0 && ringPixels > 0);
        QVERIFY2(discRed / discPixels > 170, qPrintable(QString::number(discRed / discPixels)));
        QVERIFY2(discBlue / discPixels < 110, qPrintable(QString::number(discBlue / discPixels)));
        QVERIFY2(ringGray / ringPixels < 100, qPrintable(QString::number(ringGray / ringPixels)));

        // True colour keeps its soft edge; 256 colours have only the mask's on and off.
        if (entry.bitCount == 32)
            QVERIFY2(partlyClear > 0, "a 32-bit entry without a smooth alpha channel");
        else
            QCOMPARE(partlyClear, 0);
    }

    // A name in the scripts of the peoples the players are likely to be is drawn in glyphs,
    // never in the empty box of a missing one (glyph 0): on a page, which has no faces but
    // its own, the fallback face must be there and reached by Qt's fallback.
    void namesInThePlayersScriptsAreDrawn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QFont>("font");
        const QList<std::pair<const char *, QString>> names = {
            {"Armenian", u"Արամ"_s},
            {"Georgian", u"ნინო"_s},
            {"Hebrew", u"דוד"_s},
            {"Arabic", u"علي"_s},
            {"Kazakh", u"Әлия"_s},
            {"Abkhaz, of the Cyrillic Supplement", u"Аԥсны"_s},
            {"hearts and stars", u"Аня ♥♡❤★☆☺"_s},
        };
        for (const auto &[face, font] : nameFaces())
            for (const auto &[script, name] : names)
                QTest::addRow("%s in the %s", script, face) << name << font;
    }
    void namesInThePlayersScriptsAreDrawn()
    {
        QFETCH(QString, name);
        QFETCH(QFont, font);
#ifdef Q_OS_WIN
        QSKIP("Windows draws these scripts in faces of its own, which the tests under Wine lack");
#endif
        const auto glyphs = glyphsOf(name, font);
        QVERIFY(!glyphs.isEmpty());
        for (const auto &[face, glyph] : glyphs)
            QVERIFY2(glyph != 0, qPrintable(u"a missing glyph in %1: %2"_s.arg(face, name)));
    }

    // Arabic letters take their joined forms within a word: the fallback keeps what shapes
    // them, its layout features or else the presentation forms harfbuzz falls back to.
    void arabicLettersJoinInAName()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows draws Arabic in faces of its own, which the tests under Wine lack");
#endif
        const QString name = u"علي"_s;
        for (const auto &[face, font] : nameFaces()) {
            const auto joined = glyphsOf(name, font);
            for (const QChar letter : name) {
                const auto alone = glyphsOf(letter, font);
                QVERIFY2(!joined.contains(alone.constFirst()),
                         qPrintable(u"%1 keeps its lone form in the %2"_s.arg(letter, face)));
            }
        }
    }

    // A page's faces fall back among themselves in the order of their names. The casual face
    // has no heart, the result's face and the fallback face both have one: a name box draws
    // it in the result's face, whose cut is named to sort first as Liberation Sans does.
    void aHeartInANameBoxComesFromTheResultsFace()
    {
#ifndef Q_OS_WASM
        QSKIP("The desktop falls back to the system's faces");
#endif
        const QFont nameBox = nameFaces().constFirst().second;
        const QString casual = QRawFont::fromFont(nameBox).familyName();
        QStringList others;
        for (const auto &[face, glyph] : glyphsOf(u"Аня ♥"_s, nameBox))
            if (face.compare(casual, Qt::CaseInsensitive) != 0)
                others << face;
        QCOMPARE(others.size(), 1);
        const QString result = QRawFont::fromFont(QApplication::font()).familyName();
        QVERIFY2(others.constFirst().compare(result, Qt::CaseInsensitive) == 0,
                 qPrintable(u"the heart in %1, not %2"_s.arg(others.constFirst(), result)));
    }
};

PAROSKOP_TEST_MAIN(TestAssets)
#include "test_assets.moc"
