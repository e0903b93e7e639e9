#pragma once

#include <QString>

namespace morvane {

class MainWindow;
struct DecoderSession;

// Start-up before the window is first shown: the sheet's captions, the image folder prefix
// (the program's folder, then conf.ini from that folder), the snapshot button, and the limits of
// limits.ini in that folder where there is one. A conf.ini that exists but cannot be read leaves
// the defaults and says so in the status line.
void StartUp(DecoderSession& session, MainWindow& window, const QString& programFolder);

}  // namespace morvane
