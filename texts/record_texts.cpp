#include "texts/record_texts.h"

#include "texts/channel_catalogue.h"
#include "texts/channel_texts.h"
#include "texts/qt_text.h"
#include "texts/value_text.h"

namespace morvane {

namespace {

// Record n of a store; one that was never created (past the store's growth) holds zeros.
const TelemetryRecord& RecordOrEmpty(const RecordStore& store, int n) {
    static const TelemetryRecord kEmpty{};
    const TelemetryRecord* record = store.Record(n);
    return record != nullptr ? *record : kEmpty;
}

}  // namespace

std::optional<SheetTexts> RecordValueTexts(const DecoderSession& session, int n,
                                           const QLocale& locale) {
    if (n < 1)
        return std::nullopt;
    const TelemetryRecord& eps = RecordOrEmpty(session.epsStore, n);
    const TelemetryRecord& uhf = RecordOrEmpty(session.uhfStore, n);
    SheetTexts texts;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        const TelemetryRecord& record = channel < kFirstUhfChannel ? eps : uhf;
        texts[channel] = ChannelValueText(channel, record.values[channel], locale);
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
    if (const std::optional<SheetTexts> values = RecordValueTexts(session, n, locale)) {
        for (int channel = 0; channel < kChannelCount; ++channel)
            texts[channel].value = (*values)[channel];
    }
    return texts;
}

std::optional<QString> TimeSpanText(const DecoderSession& session) {
    const int count = session.epsStore.Count();
    if (count < 1)
        return std::nullopt;
    return QStringLiteral("time span: ") + ToQString(session.epsStore.Record(1)->timestamp.View()) +
           QStringLiteral(" -> ") + ToQString(session.epsStore.Record(count)->timestamp.View());
}

std::optional<QString> ObcTimestampText(const DecoderSession& session, int n,
                                        const QLocale& locale) {
    if (n < 1)
        return std::nullopt;
    return QStringLiteral("OBC Timestamp: ") +
           DateTimeText(UnixSecondsToDate(RecordOrEmpty(session.epsStore, n).values[0]), locale);
}

}  // namespace morvane
