#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QSize>
#include <QString>

#include "core/decoder_session.h"
#include "sheet/chart_picture.h"

namespace morvane {

// What --plot asks for: the window's history chart of these channels drawn into a picture.
struct PlotRequest {
    std::vector<int> channels;  // the first as if selected, the others added with Ctrl+click
    QString path;
    PictureFormat format = PictureFormat::Png;
    QSize size{1200, 600};
    bool timeAxis = false;
    bool line = false;
    std::optional<std::int64_t> from;  // UTC seconds
    std::optional<std::int64_t> to;
};

// The options of the chart picture:
//   --plot CHANNEL[,CHANNEL...] (--png PATH | --svg PATH) [--size WxH] [--time-axis]
//   [--from UTC] [--to UTC] [--line]
class PlotOptions {
  public:
    PlotOptions();
    // The request, or none without --plot; an error text for a value that cannot be used.
    std::optional<PlotRequest> Read(const QCommandLineParser& parser, QString& error) const;

  private:
    QCommandLineOption plot_, png_, svg_, size_, timeAxis_, from_, to_, line_;
};

// A channel as FindChannel reads it; a caption that two channels share is refused, since the
// picture would be a guess.
std::optional<int> ChannelNamed(const QString& text, QString& error);

// Whether the command line asks for a picture: the program then needs a GUI application,
// on Qt's offscreen platform (no display is needed).
bool ArgumentsAskForPlot(int argc, char* argv[]);

// Draws the chart of the loaded records and writes the picture; false after telling why.
bool WritePlot(const DecoderSession& session, const PlotRequest& request, std::ostream& err);

}  // namespace morvane
