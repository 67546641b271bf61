// The handlers on a real questionnaire built offscreen, each followed by the relayout and
// repaint it causes, so that a slow change to a handler or to the platform shows here.
#include "effects/caption_smileys.h"
#include "effects/title_colour.h"
#include "effects/title_size.h"
#include "platform/application.h"
#include "platform/runtime.h"
#include "questionnaire/form1.h"
#include "result/form2.h"
#include "thinking/thinking_sequence.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class FixedSecond final : public runtime::Clock {
public:
    explicit FixedSecond(int second) : m_second(second), m_previous(runtime::setClock(this)) {}
    ~FixedSecond() override { runtime::setClock(m_previous); }
    int currentSecond() override { return m_second; }

private:
    int m_second;
    runtime::Clock *m_previous;
};

// Paints what the handler changed, as the event loop does after every tick.
void settle()
{
    QCoreApplication::processEvents();
}

// The questionnaire shown, with its timers held so that only the benchmark ticks it.
Form1 &shownForm()
{
    Form1 &form = Window::load<Form1>();
    form.Show();
    for (Timer *timer : {&form.Timer1, &form.Timer2, &form.Timer3, &form.Timer4})
        timer->setEnabled(false);
    settle();
    return form;
}

// One tick of a handler; the Timer1 variants keep its tick count inside the counting run.
void BM_Timer1Tick(benchmark::State &state)
{
    FixedSecond clock(int(state.range(0)));
    Form1 &form = shownForm();
    for (auto _ : state) {
        if (form.Timer1.Tag() == u"199")
            form.Timer1.setTag(u"0"_s);
        titleColourTick(form);
        settle();
    }
    Window::destroyAll();
}
BENCHMARK(BM_Timer1Tick)->Arg(0)->Arg(59)->Unit(benchmark::kMicrosecond);

void BM_Timer3Tick(benchmark::State &state)
{
    Form1 &form = shownForm();
    for (auto _ : state) {
        titleSizeTick(form);
        settle();
    }
    Window::destroyAll();
}
BENCHMARK(BM_Timer3Tick)->Unit(benchmark::kMicrosecond);

// One five-tick cycle of the smileys on an empty caption, and on a caption that has grown
// for a day (172,455 ticks at 501 ms: four pieces every five ticks) and grows on.
void BM_Timer4Cycle(benchmark::State &state)
{
    const bool empty = state.range(0) == 0;
    Form1 &form = shownForm();
    for (int tick = 0; tick < state.range(0); ++tick)
        captionSmileyTick(form);
    for (auto _ : state) {
        if (empty) {
            state.PauseTiming();
            form.setCaption({});
            state.ResumeTiming();
        }
        for (int tick = 0; tick < 5; ++tick) {
            captionSmileyTick(form);
            settle();
        }
    }
    Window::destroyAll();
}
BENCHMARK(BM_Timer4Cycle)->ArgName("ticks")->Arg(0)->Arg(172455)->Unit(benchmark::kMicrosecond);

// A step of a bar at 1 ms, going round the three bars.
void BM_BarStep(benchmark::State &state)
{
    Form1 &form = shownForm();
    for (int tick = 0; tick < 6; ++tick)
        thinkingTick(form);
    for (auto _ : state) {
        if (form.Text3.Tag() == u"5") {
            form.Text3.setTag(u"2"_s);
            form.BarStep = LooseValue::fromText(u"0"_s);
        }
        thinkingTick(form);
        settle();
    }
    Window::destroyAll();
}
BENCHMARK(BM_BarStep)->Unit(benchmark::kMicrosecond);

// The result window loaded, shown and painted, then unloaded.
void BM_Form2Load(benchmark::State &state)
{
    Form1 &form = shownForm();
    form.Text1.setText(u"Иван"_s);
    form.Text2.setText(u"Мария"_s);
    for (auto _ : state) {
        Form2 &result = Window::load<Form2>(form);
        result.Show();
        settle();
        result.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Window::destroyAll();
}
BENCHMARK(BM_Form2Load)->Unit(benchmark::kMicrosecond);

// The questionnaire built from its definition, shown and painted once.
void BM_Form1Build(benchmark::State &state)
{
    for (auto _ : state) {
        Form1 &form = Window::load<Form1>();
        form.Show();
        settle();
        Window::destroyAll();
    }
}
BENCHMARK(BM_Form1Build)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char *argv[])
{
    // A real window, but on no screen: the offscreen platform at 96 dpi, as the tests use.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
