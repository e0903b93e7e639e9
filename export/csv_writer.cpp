#include "export/csv_writer.h"

#include <cmath>
#include <string>

#include "texts/channel_catalogue.h"
#include "texts/value_text.h"

namespace morvane {

QByteArray CsvContent(const RecordStore& epsStore, const QLocale& locale) {
    const std::string separator = locale.decimalPoint().toStdString();
    std::string out;
    const int count = epsStore.Count();
    out.reserve(static_cast<std::size_t>(count + 1) * 64 * 10);
    for (const ChannelEntry& entry : ChannelCatalogue()) {
        out += entry.caption;
        out += ';';
    }
    out += "\r\n";
    for (int n = 1; n <= count; ++n) {
        for (double value : epsStore.Record(n)->values) {
            if (!std::isnan(value))
                AppendFixedDecimals(out, value, 2, separator);
            out += ';';
        }
        out += "\r\n";
    }
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

WriteResult WriteCsvFile(const QString& path, const RecordStore& epsStore, const QLocale& locale) {
    return SaveWholeFile(path, CsvContent(epsStore, locale));
}

}  // namespace morvane
