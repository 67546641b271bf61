// Writes the page's own drawing of the questionnaire, from the window's definition, for a
// first visit to show and fill in before the program has come (web/loader.js then hands it
// over to the program). Built and run on the machine that builds the page, with its Qt.
//
//     questionnaire_page texts FOLDER
//         the characters each face of the drawing shows, a file a face: FOLDER/<face>.txt
//     questionnaire_page page FACES ASSETS LOOK HEAD BODY
//         the drawing's style (HEAD, for the page's head) and its markup (BODY): FACES holds
//         each face's cut as <face>.woff2, ASSETS the pictures and the icon, LOOK the style of
//         the window's frame and of the toolkit's controls
#include "platform/colours.h"
#include "platform/design_units.h"
#include "platform/flat_look.h"
#include "platform/fonts.h"
#include "questionnaire/form1_definition.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace {

// What the web platform draws around a window: a border on every side, and above the
// client area the title bar (its own height and the space below it).
constexpr int FrameBorder = 4;
constexpr int TitleBarHeight = 22;
// The pixel densities the title bar's icon is given at; a screen of another density takes
// the nearest and scales it.
constexpr int Densities[] = {1, 2, 3};

struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

Place pixels(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

// A face of the page, as the program realizes the design's font: the family the page's own
// cut goes by and its weight. The program's substitutes for a designer's face end with the
// cut that the build embeds where the system lends none, as on a page.
struct Face {
    QString family;
    int weight = 400;
    int pixels = 0;

    QString name() const { return family.toLower().replace(u' ', u'-') + u'-' + QString::number(weight); }
};

QFont fontOf(const ControlDef &control)
{
    QFont font = control.font ? designFont(*control.font) : defaultFont();
    font.setHintingPreference(QFont::PreferNoHinting); // as on a page
    return font;
}

Face faceOf(const ControlDef &control)
{
    const QFont font = fontOf(control);
    const QStringList substitutes = QFont::substitutes(font.family());
    return {substitutes.isEmpty() ? font.family() : substitutes.last(), font.bold() ? 700 : 400,
            font.pixelSize()};
}

// The controls the page draws: those the window shows at first (none inside a hidden
// container), in the window's order.
std::vector<const ControlDef *> shownControls(const WindowDef &window)
{
    std::vector<const ControlDef *> shown;
    std::set<QString> hidden;
    for (const ControlDef &control : window.controls) {
        if (control.kind == ControlKind::Timer || !control.visible || hidden.count(control.container)) {
            hidden.insert(control.name);
            continue;
        }
        shown.push_back(&control);
    }
    return shown;
}

// The text of each face the drawing shows.
std::map<QString, QString> textsByFace(const WindowDef &window)
{
    std::map<QString, QString> texts;
    for (const ControlDef *control : shownControls(window)) {
        if (control->kind != ControlKind::Image)
            texts[faceOf(*control).name()] += control->text;
    }
    return texts;
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// An id as a CSS selector: array members carry parentheses.
QString selector(const QString &name)
{
    QString escapedName = name;
    escapedName.replace(u'(', u"\\("_s).replace(u')', u"\\)"_s);
    return u'#' + escapedName;
}

QString dataUrl(const QString &type, const QByteArray &bytes)
{
    return u"data:"_s + type + u";base64,"_s + QString::fromLatin1(bytes.toBase64());
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "questionnaire_page: cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return file.readAll();
}

void writeAll(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "questionnaire_page: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QString cssColour(const QColor &colour)
{
    return colour.name(QColor::HexRgb);
}

QString px(int value)
{
    return QString::number(value) + u"px"_s;
}

QString placeRule(const QString &name, const Place &place)
{
    return selector(name) + u"{left:%1;top:%2;width:%3;height:%4}\n"_s.arg(
               px(place.left), px(place.top), px(place.width), px(place.height));
}

QString clientRule(const Place &client)
{
    return u"#questionnaire{--client-width:%1;--client-height:%2}\n"_s.arg(px(client.width),
                                                                          px(client.height));
}

const ControlDef &controlNamed(const WindowDef &window, const QString &name)
{
    return *std::find_if(window.controls.begin(), window.controls.end(),
                         [&](const ControlDef &control) { return control.name == name; });
}

// The window's client size and where each control that an arrangement moves stands in
// this one: at the arrangement's place, else at the design's, as the program arranges it.
QString arrangementRules(const WindowDef &window, const NarrowArrangement &arrangement)
{
    QString rules = clientRule(pixels(0, 0, arrangement.clientWidth, arrangement.clientHeight));
    std::map<QString, Place> places;
    for (const NarrowArrangement *any : {&window.narrow->upright, &window.narrow->turned}) {
        for (const NarrowPlace &place : any->places) {
            const ControlDef &design = controlNamed(window, place.control);
            places[place.control] = pixels(design.left, design.top, design.width, design.height);
        }
    }
    for (const NarrowPlace &place : arrangement.places)
        places[place.control] = pixels(place.left, place.top, place.width, place.height);
    for (const auto &[name, place] : places)
        rules += placeRule(name, place);
    return rules;
}

const char *alignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Right: return "right";
    case Alignment::Centre: return "center";
    case Alignment::Left: break;
    }
    return "left";
}

// Each control's place, face, colours and alignment; the window's size; and the narrow
// arrangements, chosen as the program chooses them: the design's places wherever the window
// with its frame fits the page, else upright on a page taller than wide, else turned.
QString controlRules(const WindowDef &window)
{
    const Place client = pixels(0, 0, window.clientWidth, window.clientHeight);
    QString rules = clientRule(client);
    rules += u"#%1{background:%2}\n"_s.arg(window.name, cssColour(toQColor(window.backColor)));
    for (const ControlDef *control : shownControls(window)) {
        rules += placeRule(control->name, pixels(control->left, control->top, control->width,
                                                 control->height));
        QString look;
        if (control->font) {
            const Face face = faceOf(*control);
            look += u"font:%1 %2 page-%3;"_s.arg(QString::number(face.weight), px(face.pixels),
                                                 face.name());
        }
        if (control->foreColor)
            look += u"color:"_s + cssColour(toQColor(*control->foreColor)) + u';';
        if (control->kind == ControlKind::Label || control->kind == ControlKind::TextBox)
            look += u"text-align:"_s + QLatin1StringView(alignment(control->alignment)) + u';';
        if (!look.isEmpty())
            rules += selector(control->name) + u'{' + look + u"}\n"_s;
    }
    if (!window.narrow)
        return rules;
    // A page narrower or lower than the design with its frame, by a whole pixel.
    const QString narrow = u"(max-width:%1.98px)"_s.arg(client.width + 2 * FrameBorder - 1);
    const QString low =
        u"(max-height:%1.98px)"_s.arg(client.height + TitleBarHeight + 2 * FrameBorder - 1);
    rules += u"@media %1,%2{\n"_s.arg(narrow, low)
             + arrangementRules(window, window.narrow->upright) + u"}\n"_s;
    rules += u"@media %1 and (min-aspect-ratio:1/1),%2 and (min-aspect-ratio:1/1){\n"_s.arg(narrow, low)
             + arrangementRules(window, window.narrow->turned) + u"}\n"_s;
    return rules;
}

// The toolkit's colours, as the program's palette has them.
QString paletteRules()
{
    const QPalette palette = QApplication::palette();
    const std::pair<const char *, QPalette::ColorRole> roles[] = {
        {"window-text", QPalette::WindowText}, {"text", QPalette::Text},
        {"base", QPalette::Base},             {"mid", QPalette::Mid},
        {"dark", QPalette::Dark},             {"highlight", QPalette::Highlight},
        {"highlighted-text", QPalette::HighlightedText}, {"button-text", QPalette::ButtonText}};
    QString rules = u"#questionnaire{"_s;
    for (const auto &[name, role] : roles)
        rules += u"--%1:%2;"_s.arg(QLatin1StringView(name), cssColour(palette.color(role)));
    rules += u"--frame-border:%1;--title-bar-height:%2;--frame-line-top:%3}\n"_s.arg(
        px(FrameBorder), px(TitleBarHeight), px(FrameLineTop));
    return rules;
}

QString faceRules(const WindowDef &window, const QString &faces)
{
    QString rules;
    std::set<QString> done;
    for (const ControlDef *control : shownControls(window)) {
        const Face face = faceOf(*control);
        if (control->kind == ControlKind::Image || !done.insert(face.name()).second)
            continue;
        // The drawing waits for its faces rather than show the text in another first. Each
        // stands its size above the baseline and nothing below, so that text lands where the
        // toolkit puts it whatever metrics a browser would take from the face.
        rules += u"@font-face{font-family:page-%1;font-weight:%2;font-display:block;"
                 u"ascent-override:100%;descent-override:0%;line-gap-override:0%;src:url(%3)}\n"_s.arg(
            face.name(), QString::number(face.weight),
            dataUrl(u"font/woff2"_s, readAll(faces + u'/' + face.name() + u".woff2"_s)));
    }
    const Face defaultFace = faceOf({.kind = ControlKind::Label});
    rules += u"#questionnaire .client{font:%1 %2 page-%3}\n"_s.arg(
        QString::number(defaultFace.weight), px(defaultFace.pixels), defaultFace.name());
    return rules;
}

// A picture at each density: the file, and its "@2x" beside it, as the program takes them.
QString pictureSources(const QString &assets, const QString &resource)
{
    const QString file = assets + u'/' + QFileInfo(resource).fileName();
    const QString doubled = QFileInfo(file).path() + u'/' + QFileInfo(file).completeBaseName()
                            + u"@2x."_s + QFileInfo(file).suffix();
    const QString type = u"image/jpeg"_s;
    return u"src=\"%1\" srcset=\"%1 1x, %2 2x\""_s.arg(dataUrl(type, readAll(file)),
                                                      dataUrl(type, readAll(doubled)));
}

QByteArray png(const QPixmap &pixmap)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    return bytes;
}

// The window's icon as the web platform puts it in a title bar: 10 pixels a side at the
// screen's density.
QString iconSources(const QString &assets, const QString &resource)
{
    const QIcon icon(assets + u'/' + QFileInfo(resource).fileName());
    QStringList sources;
    for (int density : Densities) {
        const QPixmap pixmap = icon.pixmap(QSize(10, 10) * density, 1);
        sources << dataUrl(u"image/png"_s, png(pixmap)) + u' ' + QString::number(density) + u'x';
    }
    return u"src=\"%1\" srcset=\"%2\""_s.arg(sources.front().section(u' ', 0, 0), sources.join(u", "_s));
}

// The places in the order Tab takes them, from the tab index: the page's controls numbered
// after the reader's switch, which comes first.
constexpr int FirstInTabOrder = 2;
std::map<QString, int> tabOrder(const WindowDef &window)
{
    std::vector<const ControlDef *> focusable;
    for (const ControlDef *control : shownControls(window)) {
        if (control->tabIndex >= 0
            && (control->kind == ControlKind::TextBox || control->kind == ControlKind::CheckBox
                || control->kind == ControlKind::CommandButton))
            focusable.push_back(control);
    }
    std::sort(focusable.begin(), focusable.end(),
              [](auto *a, auto *b) { return a->tabIndex < b->tabIndex; });
    std::map<QString, int> order;
    for (const ControlDef *control : focusable)
        order[control->name] = FirstInTabOrder + int(order.size());
    return order;
}

// Where the toolkit puts a control's text. The page's faces have the em for their ascent and
// nothing below it (look.css), so a line of text stands its size above its baseline, in
// every browser alike; the page places the line's top, the baseline less the size.
int lineTop(const QFont &font, int baseline)
{
    return baseline - font.pixelSize();
}

// Text set from the top of its place, as a label sets it; the glyphs land on whole pixels.
int topBaseline(const QFont &font)
{
    return qRound(QFontMetricsF(font).ascent());
}

// Text centred from top to bottom of a place, as a check box's, a button's and a frame's
// caption are.
int centredBaseline(const QFont &font, const QRect &place)
{
    const QFontMetricsF metrics(font);
    return qRound(place.top() + (place.height() - metrics.height()) / 2 + metrics.ascent());
}

QString pixelStyle(const QString &property, double value)
{
    return property + u':' + QString::number(value) + u"px;"_s;
}

// A line of text at its place in its control; where the control is named by it already, a
// reader need not hear it twice.
QString textLine(const QString &text, int top, std::optional<double> left = {}, bool named = false)
{
    return u"<span class=\"text\" style=\"%1\"%2>%3</span>"_s.arg(
        pixelStyle(u"--line-top"_s, top) + (left ? pixelStyle(u"left"_s, *left) : QString()),
        named ? u" aria-hidden=\"true\""_s : QString(), escaped(text));
}

QRect placeOf(const ControlDef &control)
{
    return QRect(0, 0, twipsToPixels(control.width), twipsToPixels(control.height));
}

QStyleOptionButton buttonOption(const ControlDef &control)
{
    QStyleOptionButton option;
    option.rect = placeOf(control);
    option.fontMetrics = QFontMetrics(fontOf(control));
    option.text = control.text;
    return option;
}

QRect styleRect(QStyle::SubElement element, const ControlDef &control)
{
    const QStyleOptionButton option = buttonOption(control);
    return QApplication::style()->subElementRect(element, &option);
}

// A check box's box as the style places it, and its text beside it.
QString checkBox(const ControlDef &control, const QString &tabIndex)
{
    const QRect box = styleRect(QStyle::SE_CheckBoxIndicator, control);
    const QRect text = styleRect(QStyle::SE_CheckBoxContents, control);
    const QString place = pixelStyle(u"--box-left"_s, box.left())
                          + pixelStyle(u"--box-top"_s, box.top())
                          + pixelStyle(u"--box-size"_s, box.width());
    return u"<label class=\"check-box\" id=\"%1\" style=\"%2\"><input type=\"checkbox\" aria-label=\"%3\"%4>"_s.arg(
               escaped(control.name), place, escaped(control.text), tabIndex)
           + textLine(control.text, lineTop(fontOf(control), centredBaseline(fontOf(control), text)),
                      text.left(), true)
           + u"</label>\n"_s;
}

QString buttonText(const ControlDef &control)
{
    const QRect text = styleRect(QStyle::SE_PushButtonContents, control);
    return textLine(control.text, lineTop(fontOf(control), centredBaseline(fontOf(control), text)));
}

// A text box's line as the line edit lays it out in the flat style: inside its one-pixel
// frame (the page's box has the same line), a margin at each side, the line centred from
// top to bottom by whole-pixel metrics. The page pads the line to its place, so that the
// browser has it fill the box's inside rather than centre it; and as the line edit centres
// a short text by whole pixels, short of the exact middle, a pixel of the margin goes to
// the right.
QString textBoxStyle(const ControlDef &control)
{
    constexpr int Margin = 2;
    const int frame = flatTextBoxStyle()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const QRect inside = placeOf(control).adjusted(frame, frame, -frame, -frame);
    const QFont font = fontOf(control);
    const QFontMetrics metrics(font);
    const int height = std::max(metrics.boundingRect(control.text).height(), metrics.height());
    const int top = (inside.height() - height + 1) / 2 + metrics.ascent() - font.pixelSize();
    return u"padding:%1px %2px %3px %4px"_s.arg(
        QString::number(top), QString::number(Margin + 1),
        QString::number(inside.height() - top - font.pixelSize()), QString::number(Margin - 1));
}

// A frame's caption in the gap it makes in the line, centred in the gap's middle.
QString caption(const ControlDef &control)
{
    const QFont font = fontOf(control);
    const QRect gap = frameCaptionGap(QFontMetrics(font), control.text);
    const QRect centred = frameCaptionText(gap);
    const double left = centred.left() - gap.left()
                        + (centred.width() - QFontMetricsF(font).horizontalAdvance(control.text)) / 2;
    return u"<span class=\"caption\" style=\"%1\">%2</span>"_s.arg(
        pixelStyle(u"left"_s, gap.left()) + pixelStyle(u"width"_s, gap.width())
            + pixelStyle(u"height"_s, gap.height()),
        textLine(control.text, lineTop(font, centredBaseline(font, gap.translated(-gap.topLeft()))), left,
                 true));
}

class Markup {
public:
    Markup(const WindowDef &window, const QString &assets)
        : m_window(window), m_assets(assets), m_order(tabOrder(window)), m_shown(shownControls(window))
    {
    }

    QString window() const
    {
        return u"<div id=\"questionnaire\" class=\"window\">\n"
               u"<div class=\"title-bar\" aria-hidden=\"true\"><div class=\"image-button\"><img %1 alt=\"\"></div>"
               u"<div class=\"gap\"></div><div class=\"spacer\"></div>"
               u"<div class=\"image-button\"><div class=\"close\"></div></div></div>\n"
               u"<div class=\"client\" id=\"%2\">\n%3</div>\n</div>\n"_s.arg(
                   iconSources(m_assets, m_window.icon), m_window.name, children({}));
    }

private:
    // A container's controls back to front, the order in which the page paints them over
    // one another and a reader reads them.
    QString children(const QString &container) const
    {
        QString markup;
        for (auto it = m_shown.rbegin(); it != m_shown.rend(); ++it) {
            if ((*it)->container == container)
                markup += control(**it);
        }
        return markup;
    }

    // Its place in the order Tab takes; the first has the focus as the window opens.
    QString tabIndex(const ControlDef &control) const
    {
        const int place = m_order.at(control.name);
        return u" tabindex=\""_s + QString::number(place) + u'"'
               + (place == FirstInTabOrder ? u" autofocus"_s : QString());
    }

    QString control(const ControlDef &c) const
    {
        const QString id = escaped(c.name);
        switch (c.kind) {
        case ControlKind::Frame:
            if (c.text.isEmpty())
                return u"<div class=\"frame\" id=\"%1\">\n%2</div>\n"_s.arg(id, children(c.name));
            // A reader says which panel a control is in: the panel a group named by its caption.
            return u"<div class=\"frame\" id=\"%1\" role=\"group\" aria-label=\"%2\">%3\n%4</div>\n"_s.arg(
                id, escaped(c.text), caption(c), children(c.name));
        case ControlKind::Label:
            return u"<div class=\"label\" id=\"%1\">%2</div>\n"_s.arg(
                id, textLine(c.text, lineTop(fontOf(c), topBaseline(fontOf(c)))));
        case ControlKind::TextBox:
            // Named by its design text, as the program names it for a reader.
            return u"<input class=\"text-box\" id=\"%1\" type=\"text\" value=\"%2\" aria-label=\"%2\""
                   u" data-max-length=\"%3\" autocomplete=\"off\" autocapitalize=\"off\" spellcheck=\"false\"%4"
                   u" style=\"%5\">\n"_s
                .arg(id, escaped(c.text), QString::number(c.maxLength), tabIndex(c), textBoxStyle(c));
        case ControlKind::CheckBox:
            return checkBox(c, tabIndex(c));
        case ControlKind::CommandButton:
            return u"<button class=\"button\" id=\"%1\" type=\"button\"%2>%3</button>\n"_s.arg(
                id, tabIndex(c), buttonText(c));
        case ControlKind::Image:
            return u"<img class=\"picture\" id=\"%1\" %2 alt=\"%3\">\n"_s.arg(
                id, pictureSources(m_assets, c.picture), escaped(c.accessibleName));
        case ControlKind::Timer:
            break;
        }
        return {};
    }

    const WindowDef &m_window;
    QString m_assets;
    std::map<QString, int> m_order;
    std::vector<const ControlDef *> m_shown;
};

int writeTexts(const WindowDef &window, const QString &folder)
{
    QDir().mkpath(folder);
    for (const auto &[face, text] : textsByFace(window))
        writeAll(folder + u'/' + face + u".txt"_s, text);
    return 0;
}

int writePage(const WindowDef &window, const QStringList &arguments)
{
    const QString &faces = arguments[0], &assets = arguments[1], &look = arguments[2];
    writeAll(arguments[3], u"<style>\n"_s + faceRules(window, faces) + paletteRules()
                               + QString::fromUtf8(readAll(look)) + controlRules(window)
                               + u"</style>"_s);
    writeAll(arguments[4], Markup(window, assets).window());
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's look on a page: the web platform's style and palette, fitted as the
    // program fits it, and its faces' substitutes.
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
    QApplication::setPalette(QApplication::style()->standardPalette());
    fitPaletteToDesign();
    installFontSubstitutes();
    const QStringList arguments = app.arguments().mid(1);
    const WindowDef &window = Form1Definition();
    if (arguments.size() == 2 && arguments[0] == u"texts")
        return writeTexts(window, arguments[1]);
    if (arguments.size() == 6 && arguments[0] == u"page")
        return writePage(window, arguments.mid(1));
    std::fputs("usage: questionnaire_page texts FOLDER | page FACES ASSETS LOOK HEAD BODY\n", stderr);
    return 2;
}
