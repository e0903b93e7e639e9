/*
 * Builds the tooltip lines naming the stations that heard EPS and UHF record n. Records above a
 * store's count and records without station data give no line. Lines are joined with line breaks,
 * so the result is empty when neither kind has one.
 */
#include "texts/station_texts.h"

#include <QStringList>

#include "texts/qt_text.h"

namespace morvane {

QString StationsText(const DecoderSession& session, int n) {
    QStringList lines;
    for (const BeaconKind kind : {BeaconKind::Eps, BeaconKind::Uhf}) {
        // Records above the count are left from an earlier load and are not described.
        if (n > session.Store(kind).Count())
            continue;
        const auto heard = session.stations.Of(kind, n);
        if (!heard)
            continue;
        QString line =
            QStringLiteral("%1 #%2: heard by %3 station%4")
                .arg(kind == BeaconKind::Eps ? QStringLiteral("EPS") : QStringLiteral("UHF"))
                .arg(n)
                .arg(heard->stations)
                .arg(heard->stations == 1 ? QString() : QStringLiteral("s"));
        QStringList names;
        for (std::string_view name : heard->observers)
            names << ToQString(name);
        if (!names.isEmpty())
            line += QStringLiteral(": ") + names.join(QStringLiteral(", "));
        // The station count can exceed the named observers; the difference is reported as unnamed.
        const auto unnamed = heard->stations - static_cast<int>(heard->observers.size());
        // The unnamed count is added only after a list of names; a line with no names gives just
        // the total.
        if (!names.isEmpty() && unnamed > 0)
            line += QStringLiteral(" (%1 not named)").arg(unnamed);
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace morvane
