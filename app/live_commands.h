#pragma once

#include "live/kiss_tcp_client.h"

namespace morvane {

class Commands;
class ConnectDialog;
class MainWindow;
struct DecoderSession;

// "Connect to KISS Server..." and "Disconnect": a live pass decoded into the window as it
// arrives. Connecting starts a new load, as an open command does; the record file, when there
// is one, becomes the input path that the exports are named after. The open commands wait
// until the user disconnects. A record file that cannot be written is said in the status line;
// it never holds the connection up.
class LiveCommands {
  public:
    LiveCommands(DecoderSession& session, MainWindow& window, Commands& commands,
                 ConnectDialog& dialog, KissTcpClient::Settings settings = {});

    void Connect();
    // Ends the connection and closes the record file; nothing happens when none is running.
    void Disconnect();

    bool Running() const { return client_.CurrentState() != KissTcpClient::State::Idle; }
    const KissTcpClient& Client() const { return client_; }

  private:
    void ShowArrivals();
    void RecordingFailed(const QString& why);

    DecoderSession& session_;
    MainWindow& window_;
    Commands& commands_;
    ConnectDialog& dialog_;
    KissTcpClient client_;
    bool anyRecordShown_ = false;
    KissTcpClient::State loggedState_ = KissTcpClient::State::Idle;
};

}  // namespace morvane
