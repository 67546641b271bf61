// Places in twips, as the design gives them. Only the title, the credits and the panels'
// containers move; every control keeps its place inside its panel.
#include "web/narrow_screens.h"

#include "platform/controls.h"

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <map>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Place {
    const char16_t *control;
    int left, top, width, height;
};

struct Arrangement {
    int clientWidth, clientHeight;
    std::vector<Place> places;
};

struct Narrow {
    Arrangement upright;
    Arrangement turned;
};

const std::map<QString, Narrow> &narrowArrangements()
{
    static const std::map<QString, Narrow> all = {
        {u"Form1"_s,
         {.upright = {5610, 11070,
                      {{u"Label1", 60, 120, 5490, 855}, {u"Frame1", 60, 960, 5490, 9810},
                       {u"Frame2", 60, 60, 2655, 4815}, {u"Frame3", 2775, 60, 2655, 4815},
                       {u"Frame4", 1417, 4935, 2655, 4815}, {u"Label2", 1815, 10825, 3735, 255}}},
          .turned = {12480, 5175,
                     {{u"Label1", 8475, 60, 4005, 855}, {u"Frame1", 60, 60, 8415, 5055},
                      {u"Label2", 8685, 4860, 3735, 255}}}}},
    };
    return all;
}

// The design's places of the controls that move, kept from before the first move so that
// a page grown wide again gets them back.
class DesignPlaces final : public QObject {
public:
    DesignPlaces(QWidget *window, const Narrow &narrow) : QObject(window), size(window->size())
    {
        setObjectName(Name);
        for (const Arrangement *arrangement : {&narrow.upright, &narrow.turned}) {
            for (const Place &place : arrangement->places) {
                auto *control = window->findChild<QWidget *>(QString::fromUtf16(place.control));
                places.emplace_back(control, control->geometry());
            }
        }
    }

    void restore(QWidget *window) const
    {
        window->setFixedSize(size);
        for (const auto &[control, geometry] : places)
            control->setGeometry(geometry);
    }

    static constexpr QLatin1StringView Name{"designPlaces"};
    const QSize size;

private:
    std::vector<std::pair<QWidget *, QRect>> places;
};

DesignPlaces *designPlaces(QWidget *window, const Narrow &narrow)
{
    // Not a QObject of its own kind to Qt's casts: found by its name, made by this file alone.
    auto *kept = window->findChild<QObject *>(DesignPlaces::Name, Qt::FindDirectChildrenOnly);
    return kept ? static_cast<DesignPlaces *>(kept) : new DesignPlaces(window, narrow);
}

void apply(QWidget *window, const Arrangement &arrangement)
{
    window->setFixedSize(twipsToPixels(arrangement.clientWidth),
                         twipsToPixels(arrangement.clientHeight));
    for (const Place &place : arrangement.places) {
        auto *control = window->findChild<QWidget *>(QString::fromUtf16(place.control));
        control->setGeometry(twipsToPixels(place.left), twipsToPixels(place.top),
                             twipsToPixels(place.width), twipsToPixels(place.height));
    }
}

} // namespace

void arrangeForPage(QWidget *window, const QSize &page, const QMargins &frame)
{
    const auto found = narrowArrangements().find(window->objectName());
    if (found == narrowArrangements().end())
        return;
    const DesignPlaces *design = designPlaces(window, found->second);
    design->restore(window);
    const QSize outer = design->size.grownBy(frame);
    if (outer.width() <= page.width() && outer.height() <= page.height())
        return;
    apply(window, page.height() > page.width() ? found->second.upright : found->second.turned);
}
