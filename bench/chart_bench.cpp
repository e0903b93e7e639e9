// The history chart at 10,000 and 1,000,000 EPS records (the long history of chart_history.h):
// the time of a redraw after a zoom or a pan, the memory a redraw allocates, and the switch to
// the time axis. The chart has the window's size and is shown on the offscreen platform.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include <QApplication>
#include <QWindow>

#include "bench/chart_history.h"
#include "plot/record_times.h"
#include "sheet/channel_chart.h"
#include "sheet/history_chart.h"

namespace {

// Every allocation of the process is counted, so that a redraw's own can be told.
std::atomic<std::size_t> allocatedBytes{0};
std::atomic<std::size_t> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocatedBytes += size;
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Figures {
    double fullView = 0;    // a redraw with every record in view
    double zoom = 0;        // zooming in and out by a wheel notch about the middle, from all
    double pan = 0;         // panning a view of a tenth of the records
    double timeSwitch = 0;  // switching to the time axis, drawn
    double readTimes = 0;   // reading the reception times of a load
    std::size_t bytesPerRedraw = 0;
    std::size_t allocationsPerRedraw = 0;
};

Figures Measure(int records, int channel, bool bars) {
    morvane::DecoderSession session;
    session.ResetRecordCounts();
    morvane::bench::AppendChartRecords(session, static_cast<std::uint64_t>(records));

    Figures figures;
    {
        morvane::RecordTimes times;
        const auto start = Clock::now();
        times.Update(session.epsStore);
        figures.readTimes = Milliseconds(Clock::now() - start);
    }

    morvane::HistoryChart chart;
    chart.resize(681, 289);  // as in the window
    chart.SetReservedCorner(QSize(33, 17));
    chart.show();
    // Painting starts once the platform has exposed the window.
    for (int i = 0; i < 100 && !(chart.windowHandle() && chart.windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    morvane::ChannelChartDrawer drawer;
    drawer.Draw(chart, session, channel, bars);
    chart.SetMarkedRow(records / 3);
    chart.repaint();

    std::vector<double> times;
    for (int i = 0; i < 30; ++i) {
        const auto start = Clock::now();
        chart.repaint();
        times.push_back(Milliseconds(Clock::now() - start));
    }
    figures.fullView = Median(times);

    times.clear();
    for (int i = 0; i < 30; ++i) {
        const morvane::AxisRange r = chart.VisibleXRange();
        const auto start = Clock::now();
        chart.ZoomX((r.low + r.high) / 2, i % 2 == 0 ? 1.25 : 1 / 1.25);
        chart.repaint();
        times.push_back(Milliseconds(Clock::now() - start));
    }
    figures.zoom = Median(times);

    chart.SetVisibleXRange({records * 0.4, records * 0.5});
    chart.repaint();
    times.clear();
    for (int i = 0; i < 30; ++i) {
        const double step = chart.VisibleXRange().Span() * 0.05;
        const auto start = Clock::now();
        chart.PanX(i % 10 < 5 ? step : -step);
        chart.repaint();
        times.push_back(Milliseconds(Clock::now() - start));
    }
    figures.pan = Median(times);

    // What one redraw of the full view allocates.
    chart.Fit();
    chart.repaint();
    const std::size_t bytesBefore = allocatedBytes, countBefore = allocations;
    chart.repaint();
    figures.bytesPerRedraw = allocatedBytes - bytesBefore;
    figures.allocationsPerRedraw = allocations - countBefore;

    const auto start = Clock::now();
    chart.SetXAxis(morvane::HistoryChart::XAxis::Time);
    chart.repaint();
    figures.timeSwitch = Milliseconds(Clock::now() - start);
    return figures;
}

void Report(const char* what, int channel, bool bars) {
    const Figures small = Measure(10000, channel, bars);
    const Figures large = Measure(1000000, channel, bars);
    std::printf("chart redraw, %s:\n", what);
    std::printf("  everything in view: %7.3f ms at 10,000 records, %7.3f ms at 1,000,000 (%.2fx)\n",
                small.fullView, large.fullView, large.fullView / small.fullView);
    std::printf("  zoom by a notch:    %7.3f ms at 10,000 records, %7.3f ms at 1,000,000 (%.2fx)\n",
                small.zoom, large.zoom, large.zoom / small.zoom);
    std::printf("  pan a tenth:        %7.3f ms at 10,000 records, %7.3f ms at 1,000,000 (%.2fx)\n",
                small.pan, large.pan, large.pan / small.pan);
    std::printf("  allocated by one redraw: %zu bytes in %zu blocks at 10,000 records, "
                "%zu bytes in %zu blocks at 1,000,000\n",
                small.bytesPerRedraw, small.allocationsPerRedraw, large.bytesPerRedraw,
                large.allocationsPerRedraw);
    std::printf("  switch to the time axis, drawn: %.1f ms at 1,000,000 records "
                "(after the load read their times once: %.1f ms)\n",
                large.timeSwitch, large.readTimes);
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Report("bars of Boot Reason #10 (channel 15)", 15, true);
    Report("line of SNS #1 Temp with gaps (channel 41)", 41, false);
    return 0;
}
