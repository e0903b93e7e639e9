/*
 * Builds the semicolon-separated CSV text of EPS and UHF records in a std::string and hands it on
 * as a QByteArray. AppendHeader and AppendLine walk the same half-open channel range, the whole
 * range for EPS or 50 onward for UHF, so the header and every line have one cell per channel. The
 * whole-file functions write records 1 to Count() after the header, with the decimal point taken
 * from the locale.
 */
#include "export/csv_writer.h"

#include <cmath>
#include <string>

#include "core/channel_catalogue.h"
#include "texts/value_text.h"

namespace morvane {

namespace {

// The channels of a file: all 64 for the EPS records, the 14 UHF channels for the UHF records.
struct Channels {
    int first;
    int end;
};
constexpr Channels kAllChannels{0, kChannelCount};
constexpr Channels kUhfChannels{kFirstUhfChannel, kChannelCount};

void AppendHeader(std::string& out, Channels channels = kAllChannels) {
    for (int channel = channels.first; channel < channels.end; ++channel) {
        out += ChannelCatalogue()[channel].caption;
        out += ';';
    }
    out += "\r\n";
}

void AppendLine(std::string& out, const TelemetryRecord& record, const std::string& separator,
                Channels channels = kAllChannels) {
    for (int channel = channels.first; channel < channels.end; ++channel) {
        const double value = record.values[channel];
        // A NaN leaves the cell empty, but the ';' still follows, so the columns stay in line with
        // the header.
        if (!std::isnan(value))
            AppendFixedDecimals(out, value, 2, separator);
        out += ';';
    }
    out += "\r\n";
}

QByteArray ToBytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QByteArray CsvHeader() {
    std::string out;
    AppendHeader(out);
    return ToBytes(out);
}

QByteArray CsvLine(const TelemetryRecord& record, const QLocale& locale) {
    std::string out;
    // Here the separator is read from the locale on each call; the whole-file functions read it
    // once per file.
    AppendLine(out, record, locale.decimalPoint().toStdString());
    return ToBytes(out);
}

QByteArray CsvContent(const RecordStore& epsStore, const QLocale& locale) {
    const std::string separator = locale.decimalPoint().toStdString();
    std::string out;
    const int count = epsStore.Count();
    // About ten bytes per cell for 64 cells on each line, header included; it is only a size hint
    // that saves the string from regrowing.
    out.reserve(static_cast<std::size_t>(count + 1) * 64 * 10);
    AppendHeader(out);
    for (int n = 1; n <= count; ++n)
        AppendLine(out, *epsStore.Record(n), separator);
    return ToBytes(out);
}

QByteArray UhfCsvContent(const RecordStore& uhfStore, const QLocale& locale) {
    const std::string separator = locale.decimalPoint().toStdString();
    std::string out;
    const int count = uhfStore.Count();
    out.reserve(static_cast<std::size_t>(count + 1) * 14 * 10);
    AppendHeader(out, kUhfChannels);
    for (int n = 1; n <= count; ++n)
        AppendLine(out, *uhfStore.Record(n), separator, kUhfChannels);
    return ToBytes(out);
}

}  // namespace morvane
