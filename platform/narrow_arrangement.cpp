// Only the title, the credits and the panels' containers move; every control keeps its
// place inside its panel.
#include "platform/narrow_arrangement.h"

#include "platform/design_units.h"
#include "platform/widgets.h"

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

// The design's places of the controls that move, kept from before the first move so that
// a page grown wide again gets them back.
class DesignPlaces final : public QObject {
public:
    DesignPlaces(QWidget *window, const NarrowArrangements &narrow)
        : QObject(window), size(window->size())
    {
        setObjectName(Name);
        for (const NarrowArrangement *arrangement : {&narrow.upright, &narrow.turned}) {
            for (const NarrowPlace &place : arrangement->places) {
                auto *control = window->findChild<QWidget *>(place.control);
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

DesignPlaces *designPlaces(QWidget *window, const NarrowArrangements &narrow)
{
    // Not a QObject of its own kind to Qt's casts: found by its name, made by this file alone.
    auto *kept = window->findChild<QObject *>(DesignPlaces::Name, Qt::FindDirectChildrenOnly);
    return kept ? static_cast<DesignPlaces *>(kept) : new DesignPlaces(window, narrow);
}

void apply(QWidget *window, const NarrowArrangement &arrangement)
{
    window->setFixedSize(twipsToPixels(arrangement.clientWidth),
                         twipsToPixels(arrangement.clientHeight));
    for (const NarrowPlace &place : arrangement.places) {
        auto *control = window->findChild<QWidget *>(place.control);
        control->setGeometry(twipsToPixels(place.left), twipsToPixels(place.top),
                             twipsToPixels(place.width), twipsToPixels(place.height));
    }
}

} // namespace

void arrangeForPage(QWidget *window, const QSize &page, const QMargins &frame)
{
    const auto *form = qobject_cast<const FormWidget *>(window);
    if (!form || !form->narrowArrangements())
        return;
    const NarrowArrangements &narrow = *form->narrowArrangements();
    const DesignPlaces *design = designPlaces(window, narrow);
    design->restore(window);
    const QSize outer = design->size.grownBy(frame);
    if (outer.width() <= page.width() && outer.height() <= page.height())
        return;
    apply(window, page.height() > page.width() ? narrow.upright : narrow.turned);
}
