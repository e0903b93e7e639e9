#pragma once

#include <iosfwd>

#include <QString>

namespace morvane {

class Commands;
class MainWindow;
struct DecoderSession;
struct WindowArguments;

// Start-up before the window is first shown: the sheet's captions, the image folder prefix and
// the snapshot button, from the defaults and then conf.ini, and the limits of limits.ini where
// there is one (see ConfigFolders for where both are looked for). A conf.ini that exists but
// cannot be read leaves the defaults and says so in the status line.
void StartUp(DecoderSession& session, MainWindow& window, const QString& programFolder);

// The window's command line, once the window shows: the limits file first, so that the
// recordings load with their colours, then the recordings. A limits file with a problem is said
// on `err` as well, and said again in the status line after the load, whose own messages would
// otherwise hide it; the window's message log keeps both.
void OpenCommandLine(Commands& commands, MainWindow& window, const WindowArguments& arguments,
                     std::ostream& err);

}  // namespace morvane
