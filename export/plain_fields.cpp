/*
 * Helpers shared by the JSON Lines and plain CSV exports: each kind's channel range, shortest
 * numbers, ISO times, captions with units and JSON string escaping. AppendJsonString keeps valid
 * UTF-8 as it is, using Utf8Length to check each sequence.
 */
#include "export/plain_fields.h"

#include <charconv>
#include <cmath>

#include "core/channel_catalogue.h"
#include "core/utc_time.h"

namespace morvane {

ChannelSpan ChannelsOf(BeaconKind kind) {
    return kind == BeaconKind::Eps ? ChannelSpan{0, kFirstUhfChannel}
                                   : ChannelSpan{kFirstUhfChannel, kChannelCount};
}

const char* KindName(BeaconKind kind) {
    return kind == BeaconKind::Eps ? "EPS" : "UHF";
}

bool HasNumber(double value) {
    // isfinite, so infinities count as no value as well as NaN; JSON has no literal for either.
    return std::isfinite(value);
}

void AppendShortestNumber(std::string& out, double value) {
    char text[32];
    // to_chars with no format gives the shortest text that reads back as the same double; 32 bytes
    // hold any such text.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    out.append(text, end);
}

std::string IsoUtcTime(const TimestampText& timestamp) {
    const std::string_view text = timestamp.View();
    // Only a valid reception time is rewritten, so 2026-11-28 14:05:31 becomes
    // 2026-11-28T14:05:31Z.
    if (!ReadReceptionTime(text))
        return {};
    std::string iso(text);
    iso[10] = 'T';
    iso += 'Z';
    return iso;
}

std::string CaptionWithUnit(int channel) {
    const ChannelEntry& entry = ChannelCatalogue()[channel];
    std::string cell(entry.caption);
    // An empty or single-space unit adds no brackets.
    if (!entry.unit.empty() && entry.unit != " ") {
        cell += " [";
        cell += entry.unit;
        cell += ']';
    }
    return cell;
}

namespace {

// The length of the UTF-8 sequence at i, or 0 where there is none.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length;
    // Tighter second-byte bounds for some lead bytes refuse overlong forms, surrogates and code
    // points past U+10FFFF; leads 0xC0 and 0xC1 are refused outright.
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The length is checked against the text before any following byte is read.
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
            ++i;
        } else if (const std::size_t length = Utf8Length(text, i); length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            // The UTF-8 bytes of U+FFFD. Only one byte is skipped, so the next byte is tried
            // afresh.
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    out += '"';
}

}  // namespace morvane
