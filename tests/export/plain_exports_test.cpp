// The exports for other tools, read back value by value.
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "core/channel_catalogue.h"
#include "export/csv_writer.h"
#include "export/plain_fields.h"
#include "export/record_export.h"

namespace morvane {
namespace {

using Row = std::vector<std::string>;

// RFC 4180 read back: quoted cells with doubled quotes, CR LF line ends.
std::vector<Row> ReadCsv(const std::string& text) {
    // A quote switches quoted mode on; inside it a doubled quote adds one quote and commas, CR and
    // LF are kept, while outside a comma ends the cell and CR LF ends the row. Empty input gives
    // no rows.
    std::vector<Row> rows;
    Row row;
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // The doubled-quote check must come first, or its first quote would close the cell.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(cell);
            cell.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            row.push_back(cell);
            rows.push_back(row);
            row.clear();
            cell.clear();
            ++i;
        } else {
            cell += c;
        }
    }
    // Text that does not end with CR LF leaves a cell or row behind, which fails the test.
    EXPECT_TRUE(row.empty() && cell.empty()) << "text after the last line end";
    return rows;
}

// Collects every piece ProduceExport hands to the sink; the sink returns true to go on, and a
// false result from ProduceExport fails the test.
std::string Produce(const DecoderSession& session, ExportChoice choice) {
    std::string text;
    EXPECT_TRUE(ProduceExport(session, choice, QLocale::c(), [&text](std::string_view piece) {
        text += piece;
        return true;
    }));
    return text;
}

// Compares bit patterns, so −0.0 differs from 0.0, which == would call equal, and the round trip
// must keep the sign of zero.
bool SameDouble(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Values that need every digit, or none; a NaN; numbers at both ends of the range.
const double kValues[] = {0.1,
                          1.0 / 3,
                          -0.0,
                          1e21,
                          1515964510,
                          2.5e-9,
                          -9.5,
                          std::nan(""),
                          123456789012345678.0,
                          4.9e-324,
                          1.7976931348623157e308};

// EPS record 1 fills every channel with kValues in turn times the channel number plus one, with
// infinity in channel 5; EPS record 2 sets only channel 0; UHF record 1 fills the UHF channels
// with kValues over 7 and gets a station note. Channel 1, for example, holds 1/3 × 2, written as
// 0.6666666666666666, and channel 2 holds −0.0 × 3.
struct Fixture {
    Fixture() {
        session.ResetRecordCounts();
        TelemetryRecord& a = session.AppendRecord(BeaconKind::Eps);
        for (int c = 0; c < kChannelCount; ++c)
            a.values[c] = kValues[c % std::size(kValues)] * (c + 1);
        a.values[5] = std::numeric_limits<double>::infinity();
        session.currentTimestamp.Assign("2026-11-28 14:05:3");  // cut short: no time
        session.AppendRecord(BeaconKind::Eps).values[0] = 42;
        session.currentTimestamp.Assign("2026-11-28 14:05:31");
        TelemetryRecord& u = session.AppendRecord(BeaconKind::Uhf);
        // Channel 50 takes kValues[50 % 11] = −9.5, so it holds −9.5 / 7 ≈ −1.357.
        for (int c = kFirstUhfChannel; c < kChannelCount; ++c)
            u.values[c] = kValues[c % std::size(kValues)] / 7;
        // The second name holds a quote, a newline and the byte 0xFF, which is not valid UTF-8, so
        // the exports' escaping is exercised.
        const std::string_view names[] = {"DL4PD-JN58td", "M0 \"X\"\n\xFF"};
        // Notes UHF record 1 as heard by 3 stations with these two observers.
        session.stations.Note(BeaconKind::Uhf, 1, 3, names);
    }
    DecoderSession session;
};

TEST(PlainCsv, ReadsBackToTheSameDoubles) {
    Fixture f;
    for (const BeaconKind kind : {BeaconKind::Eps, BeaconKind::Uhf}) {
        const std::vector<Row> rows = ReadCsv(Produce(f.session, {ExportFormat::PlainCsv, kind}));
        const ChannelSpan channels = ChannelsOf(kind);
        // Two leading columns, time_utc and record, then one per channel of the kind.
        const int columns = 2 + channels.end - channels.first;
        ASSERT_EQ(rows.size(), 1u + static_cast<std::size_t>(f.session.Store(kind).Count()));
        ASSERT_EQ(rows[0].size(), static_cast<std::size_t>(columns));
        EXPECT_EQ(rows[0][0], "time_utc");
        EXPECT_EQ(rows[0][1], "record");
        for (std::size_t r = 1; r < rows.size(); ++r) {
            ASSERT_EQ(rows[r].size(), static_cast<std::size_t>(columns));
            // The record column counts from 1 in store order.
            EXPECT_EQ(rows[r][1], std::to_string(r));
            const TelemetryRecord& record = *f.session.Store(kind).Record(static_cast<int>(r));
            for (int c = channels.first; c < channels.end; ++c) {
                const std::string& cell = rows[r][static_cast<std::size_t>(2 + c - channels.first)];
                // Non-finite values, NaN or infinity, are written as empty cells.
                if (!std::isfinite(record.values[c])) {
                    EXPECT_EQ(cell, "") << c;
                    continue;
                }
                // Each finite cell must parse back to the same bits and use only digits, dot, e
                // and signs, so no locale separators or words appear.
                EXPECT_TRUE(SameDouble(std::strtod(cell.c_str(), nullptr), record.values[c]))
                    << c << " " << cell;
                EXPECT_EQ(cell.find_first_not_of("0123456789.e+-"), std::string::npos) << cell;
            }
        }
    }
    const std::vector<Row> eps = ReadCsv(Produce(f.session, {ExportFormat::PlainCsv}));
    EXPECT_EQ(eps[0][2], "Timestamp");
    EXPECT_EQ(eps[0][2 + 19], "Total Uptime [s]");
    EXPECT_EQ(eps[0][2 + 29], "Battery Curr [mA]");
    EXPECT_EQ(eps[0][2 + 45], "Target Pow Level");  // a one-space unit: no brackets
    EXPECT_EQ(eps[0].back(), "Antenna Deploy");
    EXPECT_EQ(eps[1][0], "");  // a time cut short is no time
    EXPECT_EQ(eps[1][2 + 1], "0.6666666666666666");
    // Record 2 carries the stamp one character short, so its time cell is empty as well.
    EXPECT_EQ(eps[2][0], "");
    const std::vector<Row> uhf =
        ReadCsv(Produce(f.session, {ExportFormat::PlainCsv, BeaconKind::Uhf}));
    EXPECT_EQ(uhf[0][2], "CAN RX Count");
    // A full stamp is written in ISO form with a T and a Z.
    EXPECT_EQ(uhf[1][0], "2026-11-28T14:05:31Z");
}

// The value after "key": in a JSON line, up to the next "," or "}" (numbers and null only).
std::string JsonValue(const std::string& line, const std::string& key) {
    const std::size_t at = line.find("\"" + key + "\":");
    if (at == std::string::npos)
        return "<missing>";
    // Skips the key's two quotes and the colon; the value ends at the next comma or brace, so a
    // string holding either would be cut.
    const std::size_t start = at + key.size() + 3;
    return line.substr(start, line.find_first_of(",}", start) - start);
}

TEST(JsonLines, OneObjectPerRecordEpsFirstWithTheRecordsOwnChannels) {
    Fixture f;
    const std::string text = Produce(f.session, {ExportFormat::JsonLines});
    std::vector<std::string> lines;
    // Each line must end in '\n', the last included; text without one fails the assert.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Both EPS lines come before the one UHF line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with(
        R"({"kind":"EPS","record":1,"time_utc":null,"values":{"Timestamp":0.1,"CAN RX Count":0.6666666666666666,)"))
        << lines[0];
    EXPECT_TRUE(lines[1].starts_with(
        R"({"kind":"EPS","record":2,"time_utc":null,"values":{"Timestamp":42,)"));
    EXPECT_TRUE(lines[1].ends_with(R"("UHF Failures":0,"Antenna Deploy":0}})"));
    EXPECT_TRUE(lines[2].starts_with(
        R"({"kind":"UHF","record":1,"time_utc":"2026-11-28T14:05:31Z","values":{"CAN RX Count":)"));
    EXPECT_TRUE(lines[2].ends_with(R"(,"stations":3,"observers":["DL4PD-JN58td","M0 \"X\"\u000a)"
                                   "\xEF\xBF\xBD"
                                   R"("]})"))
        << lines[2];
    // Only a record with a station note carries stations and observers.
    EXPECT_EQ(lines[0].find("stations"), std::string::npos);
    EXPECT_EQ(JsonValue(lines[0], "Boot Reason #2"), "null");       // a NaN
    EXPECT_EQ(JsonValue(lines[0], "Periodic Boot Count"), "null");  // infinity: no number
    // Channel 2 holds −0.0 × 3, and its sign survives as "-0".
    EXPECT_EQ(JsonValue(lines[0], "CAN TX Count"), "-0");
    EXPECT_EQ(lines[0].find("RX FIFO Error"), std::string::npos);  // UHF channels are not EPS's

    for (const auto& [line, kind] :
         {std::pair{lines[0], BeaconKind::Eps}, {lines[2], BeaconKind::Uhf}}) {
        const TelemetryRecord& record = *f.session.Store(kind).Record(1);
        const ChannelSpan channels = ChannelsOf(kind);
        for (int c = channels.first; c < channels.end; ++c) {
            // Each channel's key is its ChannelCatalogue caption; non-finite values must be null
            // and the rest read back to the same bits.
            const std::string value = JsonValue(line, std::string(ChannelCatalogue()[c].caption));
            if (!std::isfinite(record.values[c]))
                EXPECT_EQ(value, "null");
            else
                EXPECT_TRUE(SameDouble(std::strtod(value.c_str(), nullptr), record.values[c]))
                    << c << " " << value;
        }
    }
}

TEST(UhfCsv, TheSheetsCsvRulesForTheFourteenUhfChannels) {
    Fixture f;
    // The sheet CSV of UHF records: the 14 UHF captions, each followed by a semicolon, then one
    // value line.
    const std::string text = Produce(f.session, {ExportFormat::SheetCsv, BeaconKind::Uhf});
    const std::size_t firstEnd = text.find("\r\n");
    EXPECT_EQ(text.substr(0, firstEnd),
              "CAN RX Count;CAN TX Count;CAN Err Count;Boot Count;Last Boot Reason;MEM Reset;"
              "Internal Temp;Cur CSP Packet;allowed Relay Count;RX CSP Frame Count;"
              "RX Relay Count;TX CSP Frame Count;RX FIFO Error;TX FIFO Error;");
    const std::string line = text.substr(firstEnd + 2);
    EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 14);
    EXPECT_TRUE(line.ends_with(";\r\n"));
    // Channel 50 is −9.5 / 7 ≈ −1.357, shown with two decimals.
    EXPECT_EQ(line.substr(0, line.find(';')), "-1.36");  // channel 50: -9.5 / 7
    // The sheet's CSV of EPS records is still "Write CSV File"'s.
    EXPECT_EQ(Produce(f.session, {ExportFormat::SheetCsv}),
              CsvContent(f.session.epsStore, QLocale::c()).toStdString());
}

TEST(SaveExport, WholeOrNotAtAll) {
    Fixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath("records.jsonl");
    // The saved file must hold exactly what ProduceExport hands the sink.
    EXPECT_TRUE(SaveExport(path, f.session, {ExportFormat::JsonLines}, QLocale::c()).ok);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), Produce(f.session, {ExportFormat::JsonLines}));
    // A path into missing folders fails with a reason instead of writing.
    const WriteResult failed =
        SaveExport(dir.filePath("no/such/folder/x.csv"), f.session, {}, QLocale::c());
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.reason.isEmpty());
    // A sink that fails ends the export.
    int pieces = 0;
    // ++pieces > 1 is false on the first call, so the sink refuses its first piece; ProduceExport
    // then returns false and calls it no more, leaving pieces at 1.
    EXPECT_FALSE(ProduceExport(f.session, {ExportFormat::PlainCsv}, QLocale::c(),
                               [&pieces](std::string_view) { return ++pieces > 1; }));
    EXPECT_EQ(pieces, 1);
}

}  // namespace
}  // namespace morvane
