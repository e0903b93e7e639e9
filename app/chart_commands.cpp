/*
 * Carries out the chart's two commands by asking through ChartDialogs, reading the session and
 * reporting on the main window's status line. GoToRecord resolves the typed text against the
 * selected channel's records and moves the window there. SaveChart renders the window's chart into
 * picture bytes and writes them to a path that is checked against the session first.
 */
#include "app/chart_commands.h"

#include <QGroupBox>

#include "app/dialogs.h"
#include "app/window_outputs.h"
#include "core/file_names.h"
#include "export/save_file.h"
#include "plot/record_lookup.h"
#include "sheet/chart_picture.h"
#include "sheet/history_chart.h"
#include "sheet/main_window.h"
#include "texts/qt_text.h"

namespace morvane {

ChartCommands::ChartCommands(DecoderSession& session, MainWindow& window, ChartDialogs& dialogs)
    : session_(session), window_(window), dialogs_(dialogs) {}

void ChartCommands::GoToRecord() {
    const std::optional<QString> text = dialogs_.AskRecord(&window_);
    if (!text)
        return;
    // The records of the chart: those of the selected channel's beacon.
    const RecordStore& store = session_.Store(ChannelKind(session_.selectedChannel));
    // The times are rebuilt from the store on every call, so the lookup also sees records loaded
    // since the last call.
    RecordTimes times;
    times.Update(store);
    const RecordLookup lookup = FindRecord(text->toStdString(), store.Count(), times.Rows());
    // A record of zero means no match, and lookup.problem then holds the reason shown.
    if (lookup.record == 0) {
        window_.SetStatusText(QStringLiteral("Go to record: ") + ToQString(lookup.problem));
        return;
    }
    window_.GoToRecord(lookup.record);
}

void ChartCommands::SaveChart() {
    // Beside the input, named after it, as the exports are.
    const QString suggestion = session_.inputPath.empty()
                                   ? QStringLiteral("chart.png")
                                   : ToQString(ExportPathFor(session_.inputPath, "-chart.png"));
    const QString path = dialogs_.AskPicturePath(&window_, suggestion);
    if (path.isEmpty())
        return;
    // The path is checked before anything is rendered, so a refused path costs no drawing.
    if (const std::optional<QString> refusal = RefusalForChosenPath(session_, path)) {
        window_.SetStatusText(*refusal);
        return;
    }
    const QByteArray picture =
        ChartPicture(*window_.Chart(), window_.ChartFrame()->title(), PictureFormatFor(path));
    // An empty picture is reported as a failed write, so both failures reach the status line in
    // the same form.
    const WriteResult written =
        picture.isEmpty() ? WriteResult{false, QStringLiteral("the picture could not be made")}
                          : SaveWholeFile(path, picture);
    window_.SetStatusText(WrittenText(path, written));
}

}  // namespace morvane
