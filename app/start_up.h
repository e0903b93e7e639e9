#pragma once

#include <QString>

namespace morvane {

class MainWindow;
struct DecoderSession;

// Start-up before the window is first shown: the sheet's captions, the image folder prefix and
// the snapshot button, from the defaults and then conf.ini, and the limits of limits.ini where
// there is one (see ConfigFolders for where both are looked for). A conf.ini that exists but
// cannot be read leaves the defaults and says so in the status line.
void StartUp(DecoderSession& session, MainWindow& window, const QString& programFolder);

}  // namespace morvane
