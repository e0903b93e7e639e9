/*
 * Checks the live status text builders and the endpoint parser against exact strings. Texts covers
 * the connecting, connected, lost, cannot-connect, disconnected and never-connected messages, the
 * not-recording suffix and the closing summary. Endpoints parses host:port text, including
 * bracketed IPv6, and shows each accepted endpoint back through EndpointText.
 */
#include "live/live_status.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using std::chrono::milliseconds;

TEST(LiveStatus, Texts) {
    // Given positionally. As LiveSummary of dropped shows, the order is bytes, frames, EPS
    // records, UHF records, dropped frames.
    const LiveCounts counts{1000, 62, 36, 19, 0};
    LiveCounts dropped = counts;
    dropped.framesDropped = 7;
    // One frame and one EPS record, so the texts say "1 frame" in the singular.
    const LiveCounts one{20, 1, 1, 0, 0};
    const QString at = QStringLiteral("127.0.0.1:8100");
    // Worked cases: a retry delay of 5000 ms shows as "5 s" and 250 ms as "0.25 s". nullopt leaves
    // out the retry clause, and zero dropped frames leaves out the dropped part. An empty reason
    // reads "stopped while connecting", and an empty recording problem leaves the text unchanged.
    const std::pair<QString, const char*> cases[] = {
        {ConnectingStatus(at), "Connecting to 127.0.0.1:8100"},
        {ConnectedStatus(at, counts), "Connected to 127.0.0.1:8100: 62 frames, 36 EPS, 19 UHF"},
        {ConnectedStatus(at, dropped),
         "Connected to 127.0.0.1:8100: 62 frames, 36 EPS, 19 UHF, 7 dropped"},
        {LostStatus(at, "The remote host closed the connection", milliseconds(5000)),
         "Connection to 127.0.0.1:8100 lost: The remote host closed the connection; retrying in "
         "5 s"},
        {CannotConnectStatus(at, "Connection refused", milliseconds(5000)),
         "Cannot connect to 127.0.0.1:8100: Connection refused; retrying in 5 s"},
        {CannotConnectStatus(at, "Host not found", std::nullopt),
         "Cannot connect to 127.0.0.1:8100: Host not found"},
        {LostStatus(at, "x", milliseconds(250)),
         "Connection to 127.0.0.1:8100 lost: x; retrying in 0.25 s"},
        {DisconnectedStatus(at, counts),
         "Disconnected from 127.0.0.1:8100: 62 frames, 36 EPS, 19 UHF"},
        {DisconnectedStatus(at, one), "Disconnected from 127.0.0.1:8100: 1 frame, 1 EPS, 0 UHF"},
        {NeverConnectedStatus(at, "Host not found"),
         "Could not connect to 127.0.0.1:8100: Host not found"},
        {NeverConnectedStatus(at, ""),
         "Could not connect to 127.0.0.1:8100: stopped while connecting"},
        {NotRecordingText("/no/such/live.kss", "No such file or directory"),
         "not recording: cannot write /no/such/live.kss: No such file or directory"},
        {WithRecordingProblem(ConnectedStatus(at, one), "not recording: cannot write x: y"),
         "Connected to 127.0.0.1:8100: 1 frame, 1 EPS, 0 UHF; not recording: cannot write x: y"},
        {WithRecordingProblem("Connecting to 127.0.0.1:8100", ""), "Connecting to 127.0.0.1:8100"},
        {LiveSummary(dropped),
         "bytes received: 1000, frames: 62, EPS records: 36, UHF records: 19, frames dropped: 7"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text.toStdString(), expected);
}

TEST(LiveStatus, Endpoints) {
    struct Case {
        const char* text;
        const char* host;  // nullptr: refused
        quint16 port;
        const char* shown;
    };
    // Refused cases: no port, an empty port, no host, port 0, port 65536, and a port with trailing
    // non-digits.
    const Case cases[] = {
        {"127.0.0.1:8100", "127.0.0.1", 8100, "127.0.0.1:8100"},
        {"localhost:8001", "localhost", 8001, "localhost:8001"},
        {"[::1]:8100", "::1", 8100, "[::1]:8100"},
        {"127.0.0.1", nullptr, 0, nullptr},
        {"127.0.0.1:", nullptr, 0, nullptr},
        {":8100", nullptr, 0, nullptr},
        {"host:0", nullptr, 0, nullptr},
        {"host:65536", nullptr, 0, nullptr},
        {"host:81x", nullptr, 0, nullptr},
    };
    for (const Case& c : cases) {
        QString error;
        const std::optional<LiveEndpoint> endpoint = ParseEndpoint(c.text, error);
        ASSERT_EQ(endpoint.has_value(), c.host != nullptr) << c.text;
        if (!endpoint) {
            // A refused endpoint must quote the text it refused in the error.
            EXPECT_TRUE(error.contains(c.text)) << error.toStdString();
            continue;
        }
        EXPECT_EQ(endpoint->host, c.host);
        EXPECT_EQ(endpoint->port, c.port);
        EXPECT_EQ(EndpointText(*endpoint), c.shown);
    }
}

}  // namespace
}  // namespace morvane
