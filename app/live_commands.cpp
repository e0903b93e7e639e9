#include "app/live_commands.h"

#include <utility>

#include "app/commands.h"
#include "app/dialogs.h"
#include "sheet/main_window.h"

namespace morvane {

LiveCommands::LiveCommands(DecoderSession& session, MainWindow& window, Commands& commands,
                           ConnectDialog& dialog, KissTcpClient::Settings settings)
    : session_(session),
      window_(window),
      commands_(commands),
      dialog_(dialog),
      client_(session, std::move(settings)) {
    // The message log keeps what the connection did; its running counts only show.
    QObject::connect(&client_, &KissTcpClient::StatusChanged, &window_,
                     [this](const QString& text) {
                         const KissTcpClient::State state = client_.CurrentState();
                         if (std::exchange(loggedState_, state) != state) {
                             window_.SetStatusText(text);
                         } else {
                             window_.ShowStatusOnly(text);
                         }
                     });
    QObject::connect(&client_, &KissTcpClient::RecordsArrived, &window_,
                     [this] { ShowArrivals(); });
    QObject::connect(&client_, &KissTcpClient::RecordingFailed, &window_,
                     [this](const QString& why) { RecordingFailed(why); });
}

void LiveCommands::Connect() {
    if (Running() || commands_.LoadRunning())
        return;
    const std::optional<LiveRequest> request = dialog_.Ask(&window_);
    if (!request)
        return;
    commands_.StartNewLoad();
    session_.inputPath = request->recordPath.toStdString();
    session_.loadFiles = {session_.inputPath};
    anyRecordShown_ = false;
    commands_.SetLiveRunning(true);
    window_.SetLiveConnected(true);
    client_.Start(request->endpoint, request->recordPath, request->makeFolder);
}

void LiveCommands::Disconnect() {
    if (!Running())
        return;
    client_.Stop();
    ShowArrivals();
    commands_.SetLiveRunning(false);
    window_.SetLiveConnected(false);
}

void LiveCommands::ShowArrivals() {
    const bool anyRecord = session_.epsStore.Count() + session_.uhfStore.Count() > 0;
    // The first records select channel 15, as a load does; after that the user's choice stays.
    window_.RefreshLive(anyRecord && !anyRecordShown_);
    anyRecordShown_ = anyRecordShown_ || anyRecord;
}

void LiveCommands::RecordingFailed(const QString& why) {
    // Not everything is recorded, so the exports have no file to be named after. The status
    // line says why and the message log keeps it; a box would hold the window up while frames
    // arrive.
    session_.inputPath.clear();
    window_.LogMessage(why);
}

}  // namespace morvane
