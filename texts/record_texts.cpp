/*
 * Turns a decoder session's records into the texts the sheet and its surroundings show: value
 * texts for record n, catalogue captions and units, the navigator range, the span of reception
 * times, and the on-board timestamp. Record n is read only within 1..Count() of each store, so
 * records kept above the count never show. ReceptionSpan keeps its earliest and latest times
 * between calls and rereads from record 1 only when the store changed other than by appending.
 */
#include "texts/record_texts.h"

#include "core/channel_catalogue.h"
#include "texts/channel_texts.h"
#include "texts/qt_text.h"
#include "texts/value_text.h"

namespace morvane {

namespace {

// Record n of the current load, or none where n lies outside the store's count.
const TelemetryRecord* LoadedRecord(const RecordStore& store, int n) {
    // Records kept above the current count belong to an earlier load and are treated as absent.
    return n >= 1 && n <= store.Count() ? store.Record(n) : nullptr;
}

}  // namespace

std::optional<SheetTexts> RecordValueTexts(const DecoderSession& session, int n,
                                           const QLocale& locale) {
    const TelemetryRecord* eps = LoadedRecord(session.epsStore, n);
    const TelemetryRecord* uhf = LoadedRecord(session.uhfStore, n);
    if (eps == nullptr && uhf == nullptr)
        return std::nullopt;
    SheetTexts texts;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        // Channels below kFirstUhfChannel come from the EPS record, the rest from the UHF record.
        const TelemetryRecord* record = channel < kFirstUhfChannel ? eps : uhf;
        // A store without record n leaves its channels as empty strings.
        if (record != nullptr)
            texts[channel] = ChannelValueText(channel, record->values[channel], locale);
    }
    return texts;
}

SheetChannelTexts CatalogueSheetTexts() {
    SheetChannelTexts texts;
    for (int channel = 0; channel < kChannelCount; ++channel)
        texts[channel] = {ChannelCaption(channel), QString(), ChannelUnit(channel)};
    return texts;
}

SheetChannelTexts RecordSheetTexts(const DecoderSession& session, int n, const QLocale& locale) {
    SheetChannelTexts texts = CatalogueSheetTexts();
    // Without any record n, the captions and units stay and every value remains empty.
    if (const std::optional<SheetTexts> values = RecordValueTexts(session, n, locale)) {
        for (int channel = 0; channel < kChannelCount; ++channel)
            texts[channel].value = (*values)[channel];
    }
    return texts;
}

NavigatorRange NavigatorRangeOf(const DecoderSession& session) {
    const int eps = session.epsStore.Count();
    // The EPS count sets the range whenever EPS records exist.
    if (eps > 0)
        return {1, eps};
    // UHF records alone still give a range of 1..1, so the first UHF record can be shown.
    return session.uhfStore.Count() > 0 ? NavigatorRange{1, 1} : NavigatorRange{};
}

void ReceptionSpan::Update(const RecordStore& store) {
    int from = mark_.count + 1;
    // Another store, or a change other than appending, makes the kept extremes invalid. Everything
    // is cleared and read again from record 1.
    if (store_ != &store || !store.OnlyAppendedSince(mark_)) {
        *this = {};
        from = 1;
    }
    const int count = store.Count();
    for (int n = from; n <= count; ++n) {
        const TimestampText& text = store.Record(n)->timestamp;
        const std::optional<UtcMicroseconds> time = ReadReceptionTime(text.View());
        if (!time)
            continue;
        // The strict comparison keeps the first record read among equal earliest times.
        if (!earliest_ || *time < *earliest_) {
            earliest_ = time;
            earliestText_ = text;
        }
        // The non-strict comparison lets the last record read win among equal latest times.
        if (!latest_ || *time >= *latest_) {
            latest_ = time;
            latestText_ = text;
        }
    }
    store_ = &store;
    // The mark lets the next call read only the records appended after this point.
    mark_ = store.Now();
}

std::optional<QString> ReceptionSpan::Text() const {
    if (!earliest_)
        return std::nullopt;
    return QStringLiteral("time span: ") + ToQString(earliestText_.View()) +
           QStringLiteral(" -> ") + ToQString(latestText_.View());
}

std::optional<QString> TimeSpanText(const DecoderSession& session) {
    // A fresh span reads every EPS record, since it has no earlier mark.
    ReceptionSpan span;
    span.Update(session.epsStore);
    return span.Text();
}

std::optional<QString> ObcTimestampText(const DecoderSession& session, int n,
                                        const QLocale& locale) {
    const TelemetryRecord* record = LoadedRecord(session.epsStore, n);
    if (record == nullptr)
        return std::nullopt;
    // Channel 0 of the EPS record is read as Unix seconds.
    return QStringLiteral("OBC Timestamp: ") +
           DateTimeText(UnixSecondsToDate(record->values[0]), locale);
}

}  // namespace morvane
