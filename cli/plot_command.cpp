/*
 * Handles --plot. PlotOptions::Read checks the plot options and builds a PlotRequest.
 * ArgumentsAskForPlot scans raw argv before Qt starts, so main can choose a widget application.
 * WritePlot draws the session's channels into an off-screen HistoryChart and saves it as PNG or
 * SVG, and it refuses to draw unless the running application is a QApplication.
 */
#include "cli/plot_command.h"

#include <cstring>
#include <limits>

#include <QApplication>
#include <QRegularExpression>

#include "cli/cli_options.h"
#include "cli/output_writing.h"
#include "core/channel_catalogue.h"
#include "core/utc_time.h"
#include "export/save_file.h"
#include "plot/chart_channels.h"
#include "plot/record_times.h"
#include "sheet/channel_chart.h"
#include "sheet/history_chart.h"
#include "texts/channel_texts.h"

namespace morvane {

namespace {

// Each side given to --size must lie within this range of pixels.
constexpr int kMinimumSide = 200;
constexpr int kMaximumSide = 10000;

std::optional<QSize> ParseSize(const QString& text) {
    // At most five digits per side keeps toInt from overflowing. The separator may be x or X, and
    // surrounding spaces are trimmed first. Example: " 800x600 " gives 800 by 600, while "150x600"
    // matches but fails the range check below.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    if (size.width() < kMinimumSide || size.height() < kMinimumSide ||
        size.width() > kMaximumSide || size.height() > kMaximumSide)
        return std::nullopt;
    return size;
}

}  // namespace

PlotOptions::PlotOptions()
    : plot_(cli_options::kPlot),
      png_(cli_options::kPng),
      svg_(cli_options::kSvg),
      size_(cli_options::kSize),
      timeAxis_(cli_options::kTimeAxis),
      from_(cli_options::kFrom),
      to_(cli_options::kTo),
      line_(cli_options::kLine) {}

// A negative channel from FindChannel means the name was not found, and its problem text becomes
// the error.
std::optional<int> ChannelNamed(const QString& text, QString& error) {
    const ChannelFound found = FindChannel(text.toStdString());
    if (found.channel < 0) {
        error = QString::fromStdString(found.problem);
        return std::nullopt;
    }
    return found.channel;
}

std::optional<PlotRequest> PlotOptions::Read(const QCommandLineParser& parser,
                                             QString& error) const {
    // Computed first so that plot-only options given without --plot are reported rather than
    // ignored.
    const bool anyPlotOption = parser.isSet(png_) || parser.isSet(svg_) || parser.isSet(size_) ||
                               parser.isSet(timeAxis_) || parser.isSet(from_) ||
                               parser.isSet(to_) || parser.isSet(line_);
    if (!parser.isSet(plot_)) {
        if (anyPlotOption)
            error = QStringLiteral(
                "--png, --svg, --size, --time-axis, --from, --to and --line "
                "belong to --plot");
        return std::nullopt;
    }
    PlotRequest request;
    std::vector<int> channels;
    // Names are resolved in order, and the first unknown or refused one ends the read. Empty
    // parts, as in "a,,b", are looked up too. ChartChannelRefusal sees the channels accepted so
    // far, so a channel can be refused because of those before it.
    for (const QString& name : parser.value(plot_).split(QLatin1Char(','))) {
        const std::optional<int> channel = ChannelNamed(name, error);
        if (!channel)
            return std::nullopt;
        if (const std::string refusal = ChartChannelRefusal(channels, *channel); !refusal.empty()) {
            error = QStringLiteral("--plot: ") + QString::fromStdString(refusal);
            return std::nullopt;
        }
        channels.push_back(*channel);
    }
    request.channels = std::move(channels);

    // Exactly one of --png and --svg is required: both, or neither, is an error.
    if (parser.isSet(png_) == parser.isSet(svg_)) {
        error = QStringLiteral("--plot needs one picture to write: --png PATH or --svg PATH");
        return std::nullopt;
    }
    request.format = parser.isSet(png_) ? PictureFormat::Png : PictureFormat::Svg;
    request.path = parser.value(parser.isSet(png_) ? png_ : svg_);
    // Without --size, request.size keeps PlotRequest's default.
    if (parser.isSet(size_)) {
        const std::optional<QSize> size = ParseSize(parser.value(size_));
        if (!size) {
            error = QStringLiteral("--size takes WIDTHxHEIGHT in pixels, each %1 to %2, not '%3'")
                        .arg(kMinimumSide)
                        .arg(kMaximumSide)
                        .arg(parser.value(size_));
            return std::nullopt;
        }
        request.size = *size;
    }
    request.timeAxis = parser.isSet(timeAxis_);
    request.line = parser.isSet(line_);
    // --from and --to share one parse and one message; option->names().front() puts the option's
    // first name in that message.
    for (auto [option, target] : {std::pair{&from_, &request.from}, std::pair{&to_, &request.to}}) {
        if (!parser.isSet(*option))
            continue;
        *target = ParseUtcText(parser.value(*option).toStdString());
        if (!*target) {
            error = QStringLiteral(
                        "--%1 takes a UTC time like 2026-11-28 09:41:23 (or a date), "
                        "not '%2'")
                        .arg(option->names().front(), parser.value(*option));
            return std::nullopt;
        }
    }
    // Equal times are refused as well as a reversed range.
    if (request.from && request.to && *request.from >= *request.to) {
        error = QStringLiteral("--from must lie before --to");
        return std::nullopt;
    }
    return request;
}

// Runs on raw argv before any QCoreApplication exists. One- and two-dash spellings and the =value
// form all count. A "--" ends the options, so words after it never ask for a plot.
bool ArgumentsAskForPlot(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--") == 0)
            return false;
        if (std::strcmp(a, "--plot") == 0 || std::strcmp(a, "-plot") == 0 ||
            std::strncmp(a, "--plot=", 7) == 0 || std::strncmp(a, "-plot=", 6) == 0)
            return true;
    }
    return false;
}

bool WritePlot(const DecoderSession& session, const PlotRequest& request, std::ostream& err) {
    // The chart is a widget and needs a QApplication, which main creates only when
    // ArgumentsAskForPlot has found --plot.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        err << "morvane-cli: drawing a chart needs the GUI application of --plot\n";
        return false;
    }
    HistoryChart chart;
    chart.setAttribute(Qt::WA_DontShowOnScreen);
    // The widget's height is the requested height minus ChartPictureTitleHeight(chart).
    chart.resize(request.size.width(), request.size.height() - ChartPictureTitleHeight(chart));
    ChannelChartDrawer drawer;
    drawer.Draw(chart, session, request.channels, !request.line);
    chart.SetXAxis(request.timeAxis ? HistoryChart::XAxis::Time : HistoryChart::XAxis::Records);

    if (request.from || request.to) {
        // A missing bound becomes an infinity, so a one-sided range needs no separate case.
        const double from = request.from ? static_cast<double>(*request.from)
                                         : -std::numeric_limits<double>::infinity();
        const double to =
            request.to ? static_cast<double>(*request.to) : std::numeric_limits<double>::infinity();
        if (request.timeAxis) {
            const AxisRange full = chart.FullXRange();
            // On the time axis, the requested range is clipped to the chart's full range.
            chart.SetVisibleXRange({std::max(from, full.low), std::min(to, full.high)});
        } else {
            // The records received from..to, on the record axis.
            RecordTimes times;
            // Record times come only from the store of the first channel's kind.
            times.Update(session.Store(ChannelKind(request.channels.front())));
            // Rows are counted from 1 so that 0 can mean none found. Example: indexes 3 to 7 in
            // range give first 4 and last 8, so the visible range is 3 to 8.
            int first = 0, last = 0;
            const TimeAxisRows rows = times.Rows();
            for (std::size_t i = 0; i < rows.seconds.size(); ++i) {
                if (rows.seconds[i] >= from && rows.seconds[i] <= to) {
                    const int row = static_cast<int>(i) + 1;
                    first = first == 0 ? row : std::min(first, row);
                    last = std::max(last, row);
                }
            }
            // If no record lies in from..to, the plot fails instead of writing an empty chart.
            if (first == 0) {
                err << "morvane-cli: no record was received between --from and --to\n";
                return false;
            }
            chart.SetVisibleXRange({first - 1.0, static_cast<double>(last)});
        }
    }

    const QByteArray picture =
        ChartPicture(chart, ChannelChartTitle(request.channels.front()), request.format);
    // An empty picture counts as a failure to make it and is not saved.
    const WriteResult written =
        picture.isEmpty() ? WriteResult{false, QStringLiteral("the picture could not be made")}
                          : SaveWholeFile(request.path, picture);
    if (!written.ok)
        TellNotWritten(request.path, written.reason, err);
    return written.ok;
}

}  // namespace morvane
