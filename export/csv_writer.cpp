#include "export/csv_writer.h"

#include <cmath>
#include <string>

#include "texts/channel_catalogue.h"
#include "texts/value_text.h"

namespace morvane {

namespace {

void AppendHeader(std::string& out) {
    for (const ChannelEntry& entry : ChannelCatalogue()) {
        out += entry.caption;
        out += ';';
    }
    out += "\r\n";
}

void AppendLine(std::string& out, const TelemetryRecord& record, const std::string& separator) {
    for (double value : record.values) {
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
    AppendLine(out, record, locale.decimalPoint().toStdString());
    return ToBytes(out);
}

QByteArray CsvContent(const RecordStore& epsStore, const QLocale& locale) {
    const std::string separator = locale.decimalPoint().toStdString();
    std::string out;
    const int count = epsStore.Count();
    out.reserve(static_cast<std::size_t>(count + 1) * 64 * 10);
    AppendHeader(out);
    for (int n = 1; n <= count; ++n)
        AppendLine(out, *epsStore.Record(n), separator);
    return ToBytes(out);
}

WriteResult WriteCsvFile(const QString& path, const RecordStore& epsStore, const QLocale& locale) {
    return SaveWholeFile(path, CsvContent(epsStore, locale));
}

}  // namespace morvane
