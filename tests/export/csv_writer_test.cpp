/*
 * Checks CsvContent's semicolon-separated sheet of EPS records: one header line, then one line per
 * record 1 to Count(), each cell followed by a semicolon and each line ended by CR LF. Values have
 * two decimals with the given locale's separator, a NaN leaves its cell empty, and CsvHeader
 * followed by CsvLine for each record must give the same bytes.
 */
#include "export/csv_writer.h"

#include <cmath>

#include <gtest/gtest.h>
#include <QList>

namespace morvane {
namespace {

TEST(CsvWriter, HeaderAndValueLinesInTheLocalesFormat) {
    RecordStore store;
    TelemetryRecord& r = store.Append(TimestampText("t"));
    r.values[0] = 1515964510;
    // Two decimals round 0.456 to 0.46.
    r.values[1] = 0.456;
    r.values[2] = 2;
    r.values[3] = -9.5;
    r.values[41] = std::nan("");
    store.Append(TimestampText("t"));
    store.Append(TimestampText("t"));
    // ResetCount then one Append leaves the count at 1, so records 2 and 3, though still stored,
    // are not written.
    store.ResetCount();
    store.Append(TimestampText("t"));  // only records 1..count are written

    const QByteArray point = CsvContent(store, QLocale(QLocale::English, QLocale::UnitedStates));
    const QList<QByteArray> lines = point.split('\n');
    ASSERT_EQ(lines.size(), 3);  // two lines and what follows the last line end
    EXPECT_TRUE(lines[0].startsWith("Timestamp;CAN RX Count;CAN TX Count;"));
    EXPECT_TRUE(lines[0].endsWith("RX FIFO Error;TX FIFO Error;\r"));
    // 64 semicolons: each of the 64 cells, the last included, is followed by one.
    EXPECT_EQ(lines[0].count(';'), 64);
    EXPECT_TRUE(lines[1].startsWith("1515964510.00;0.46;2.00;-9.50;0.00;"));
    EXPECT_TRUE(lines[1].contains(";;"));  // the thermistor without a value
    EXPECT_TRUE(lines[1].endsWith("0.00;\r"));
    EXPECT_EQ(lines[1].count(';'), 64);
    EXPECT_EQ(lines[2], "");
    // Streamed line by line, the same bytes.
    EXPECT_EQ(
        CsvHeader() + CsvLine(*store.Record(1), QLocale(QLocale::English, QLocale::UnitedStates)),
        point);

    // A German locale switches to a decimal comma while cells stay separated by semicolons.
    const QByteArray comma = CsvContent(store, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(comma.contains("\r\n1515964510,00;0,46;2,00;-9,50;"));
}

// An empty store still gives the header and its single CR LF.
TEST(CsvWriter, HeaderAloneWithoutEpsRecords) {
    RecordStore store;
    const QByteArray content = CsvContent(store, QLocale::c());
    EXPECT_EQ(content.count("\r\n"), 1);
    EXPECT_TRUE(content.endsWith(";\r\n"));
}

}  // namespace
}  // namespace morvane
