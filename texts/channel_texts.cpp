/*
 * Reads a channel's caption and unit from its catalogue entry, converts them from UTF-8, and joins
 * them into the chart title. The channel must lie within the catalogue, since std::array indexing
 * does no check.
 */
#include "texts/channel_texts.h"

#include "core/channel_catalogue.h"
#include "texts/qt_text.h"

namespace morvane {

QString ChannelCaption(int channel) {
    return ToQString(ChannelCatalogue()[channel].caption);
}

QString ChannelUnit(int channel) {
    return ToQString(ChannelCatalogue()[channel].unit);
}

QString ChannelChartTitle(int channel) {
    const QString unit = ChannelUnit(channel);
    const QString caption = ChannelCaption(channel);
    return unit.isEmpty() ? caption : caption + QStringLiteral(" (") + unit + QStringLiteral(")");
}

}  // namespace morvane
