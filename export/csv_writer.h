#pragma once

#include <QByteArray>
#include <QLocale>

#include "core/record_store.h"

namespace morvane {

// The CSV file of EPS records 1..count: a header of the 64 channel captions, then each record's
// 64 values with two decimals in the locale's format; ";" after every cell, CR LF after every
// line. A value without a number ("no value") leaves its cell empty.
QByteArray CsvContent(const RecordStore& epsStore, const QLocale& locale);

// The lines of CsvContent one by one, for writing records out as they arrive.
QByteArray CsvHeader();
QByteArray CsvLine(const TelemetryRecord& record, const QLocale& locale);

// The same file for UHF records 1..count: the 14 UHF channels (50..63), captions and values.
QByteArray UhfCsvContent(const RecordStore& uhfStore, const QLocale& locale);

}  // namespace morvane
