#pragma once

#include <array>
#include <optional>

#include <QLocale>
#include <QString>

#include "core/decoder_session.h"
#include "core/utc_time.h"

namespace morvane {

using SheetTexts = std::array<QString, kChannelCount>;

// What the sheet shows for one channel: the selector's caption, the value box's text and the
// unit label. The TLM sheet is written from these.
struct ChannelTexts {
    QString caption;
    QString value;
    QString unit;
};
using SheetChannelTexts = std::array<ChannelTexts, kChannelCount>;

// The sheet after the catalogue is written into it: captions and units, no values.
SheetChannelTexts CatalogueSheetTexts();

// The sheet showing record n (see RecordValueTexts); values stay empty for n < 1.
SheetChannelTexts RecordSheetTexts(const DecoderSession& session, int n, const QLocale& locale);

// The value texts of the sheet for record n: channels 0..49 from EPS record n, 50..63 from UHF
// record n. Only records of the current load are shown: where n lies above a store's count, its
// channels stay empty (a store keeps older records above its count). No value where n lies
// outside both counts.
std::optional<SheetTexts> RecordValueTexts(const DecoderSession& session, int n,
                                           const QLocale& locale);

// The navigator's range over the loaded records: 1..EPS count, since the sheet shows record n of
// both stores and the EPS records lead; 1..1 where only UHF records came; 0..0 with no record.
struct NavigatorRange {
    int first = 0;
    int last = 0;
};
NavigatorRange NavigatorRangeOf(const DecoderSession& session);

// The earliest and the latest reception time among a store's records, kept up to date as records
// come in: after a reset the store is read again, otherwise only the records appended since.
// Records whose time cannot be read are left out; the order of the records does not matter (a
// SatNOGS export lists the newest first).
class ReceptionSpan {
  public:
    void Update(const RecordStore& store);
    // "time span: <earliest> -> <latest>", as the records write them; no value without a
    // readable time.
    std::optional<QString> Text() const;

  private:
    const RecordStore* store_ = nullptr;
    RecordStore::Mark mark_;
    std::optional<UtcMicroseconds> earliest_;
    std::optional<UtcMicroseconds> latest_;
    TimestampText earliestText_;
    TimestampText latestText_;
};

// The time span of the EPS records (see ReceptionSpan), read in one pass.
std::optional<QString> TimeSpanText(const DecoderSession& session);

// "OBC Timestamp: <date-time of channel 0 of EPS record n>"; no value where n lies outside
// 1..EPS count.
std::optional<QString> ObcTimestampText(const DecoderSession& session, int n,
                                        const QLocale& locale);

}  // namespace morvane
