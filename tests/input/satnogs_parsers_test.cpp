// The readers of SatNOGS DB exports: what each line or object gives, in pieces of any size.
#include <gtest/gtest.h>

#include "input/satnogs_export.h"
#include "input/text_encoding.h"
#include "network_sink.h"

namespace morvane {
namespace {

using Notes = std::vector<std::string>;

// A refusal is added as a final note so that one list can be compared with the expected notes.
Notes Parse(std::string_view text) {
    testing::NoteTaker notes;
    std::string refusal;
    if (!ParseSatnogsExport(text, notes, refusal))
        notes.notes.push_back("refused: " + refusal);
    return notes.notes;
}

// The same text fed in pieces of every size from 1 byte on gives the same notes.
void ExpectSameInPieces(std::string_view text) {
    const Notes whole = Parse(text);
    // A piece size of 1 splits every multibyte mark, CRLF pair and token. The last piece may be
    // shorter than the rest.
    for (std::size_t piece : {1, 2, 3, 7, 64}) {
        testing::NoteTaker notes;
        SatnogsExportParser parser(notes);
        for (std::size_t at = 0; at < text.size(); at += piece)
            parser.Feed(text.substr(at, piece));
        // Finish is needed for a last line or object with no newline after it, which otherwise
        // gives no note.
        parser.Finish();
        if (!parser.Refusal().empty())
            notes.notes.push_back("refused: " + parser.Refusal());
        EXPECT_EQ(notes.notes, whole) << "pieces of " << piece << " in: " << text;
    }
}

struct Case {
    std::string text;
    Notes notes;
};

TEST(SatnogsCsv, LinesGoodAndBad) {
    // 513 bytes of frame are read, and one byte more is reported as oversized.
    const std::string hexLong(2 * 513, 'a');
    const std::string hexTooLong(2 * 514, 'a');
    // Notes read "line time observer hex". CSV lines carry no observer, hence the double space.
    // Hex is lower-cased. Blank lines still count in the line numbers, a BOM and trailing blanks
    // are skipped, 2021-02-29 and 24:00:00 are rejected, and a cut last line is still reported.
    const Case cases[] = {
        {"2021-01-05 22:28:09|0105020A\n", {"1 2021-01-05 22:28:09  0105020a"}},
        {"2021-01-05 22:28:09|0105020a\r\n2021-01-05 22:28:10|ff",
         {"1 2021-01-05 22:28:09  0105020a", "2 2021-01-05 22:28:10  ff"}},
        {"\n\r\n  \n2021-01-05 22:28:09|00\n\n", {"4 2021-01-05 22:28:09  00"}},
        {"\xEF\xBB\xBF"
         "2021-01-05 22:28:09|00\n",
         {"1 2021-01-05 22:28:09  00"}},
        {"2021-01-05 22:28:09|00 \t\r\n", {"1 2021-01-05 22:28:09  00"}},
        {"2021-01-05 22:28:09|" + hexLong + "\n", {"1 2021-01-05 22:28:09  " + hexLong}},
        {"2021-01-05 22:28:09|" + hexTooLong + "\n", {"1 oversized"}},
        {"2021-01-05 22:28:09|0\n", {"1 unreadable: frame has an odd number of hex digits"}},
        {"2021-01-05 22:28:09|0g\n",
         {"1 unreadable: frame holds a character that is not a hex digit"}},
        {"2021-01-05 22:28:09|01 02\n",
         {"1 unreadable: frame holds a character that is not a hex digit"}},
        {"2021-01-05 22:28:09|\n", {"1 unreadable: no frame"}},
        {"2021-01-05 22:28:09\n",
         {"1 unreadable: no \"|\" after a time of the form YYYY-MM-DD HH:MM:SS"}},
        {"2021-01-05 22:28:09,0102\n",
         {"1 unreadable: no \"|\" after a time of the form YYYY-MM-DD HH:MM:SS"}},
        {"2021-01-05|0102\n", {"1 unreadable: line too short for a time and a frame"}},
        {"2021-02-29 22:28:09|0102\n",
         {"1 unreadable: time is not a UTC time of the form YYYY-MM-DD HH:MM:SS"}},
        {"2021-01-05T22:28:09|0102\n",
         {"1 unreadable: time is not a UTC time of the form YYYY-MM-DD HH:MM:SS"}},
        {"2021-01-05 24:00:00|0102\n",
         {"1 unreadable: time is not a UTC time of the form YYYY-MM-DD HH:MM:SS"}},
        {"timestamp|frame\n2021-01-05 22:28:09|01\n",
         {"1 unreadable: line too short for a time and a frame", "2 2021-01-05 22:28:09  01"}},
        {"2021-01-05 22:28:09|01\n2021-01-05 22:28:0",
         {"1 2021-01-05 22:28:09  01",
          "2 unreadable: line too short for a time "
          "and a frame"}},
        {"", {}},
        {"\xEF\xBB", {"1 unreadable: line too short for a time and a frame"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Parse(c.text), c.notes) << c.text;
        // The same cases are fed in pieces, where a BOM or a CRLF can be split between pieces.
        ExpectSameInPieces(c.text);
    }
}

TEST(SatnogsCsv, AVeryLongLineCostsNoMemoryAndTheNextLineStillReads) {
    // A 20-million-digit frame that is far over the size bound is reported for its final 'x', not
    // as oversized.
    std::string text = "2021-01-05 22:28:09|" + std::string(20'000'000, 'b') + "x\n";
    text += "2021-01-05 22:28:10|0102\n";
    // A 5 MB line with no "|" is still reported for that alone, with the next line's number
    // following on.
    text += std::string(5'000'000, 'z') + "\n";
    text += "2021-01-05 22:28:11|03\n";
    EXPECT_EQ(Parse(text), (Notes{"1 unreadable: frame holds a character that is not a hex digit",
                                  "2 2021-01-05 22:28:10  0102",
                                  "3 unreadable: no \"|\" after a time of the form YYYY-MM-DD "
                                  "HH:MM:SS",
                                  "4 2021-01-05 22:28:11  03"}));
}

TEST(SatnogsJson, ListsObjectsAndFields) {
    // The note gains a "+Nus" fraction when there is one. A "+01:00" offset is moved to UTC.
    // Observer and frame escapes are decoded to UTF-8. A null observer is empty. The line is where
    // the object's "{" stands. A repeated key keeps its last value. An object without "results"
    // gives no notes. Each non-object entry gets its own note.
    const Case cases[] = {
        {R"([{"frame":"0105","timestamp":"2021-01-05T22:28:09Z","observer":"DL4PD-JN58td"}])",
         {"1 2021-01-05 22:28:09 DL4PD-JN58td 0105"}},
        // The API's page: other fields, fractions, nested values, escapes, lines.
        {"{\"count\": 2, \"next\": null, \"results\": [\n"
         "  {\"sat_id\": \"XYZ\", \"norad_cat_id\": 99999, \"transmitter\": {\"a\": [1, 2.5e3]},\n"
         "   \"app_source\": \"network\", \"frame\": \"AbCd\", \"timestamp\": "
         "\"2021-01-05T22:28:09.250Z\", \"observer\": \"M0\\u00dcX\", \"decoded\": \"\"},\n"
         "  {\"observer\": null, \"timestamp\": \"2021-01-05T23:28:09+01:00\", \"frame\": "
         "\"\\u0030\\u0031\"}\n"
         "], \"previous\": null}",
         {"2 2021-01-05 22:28:09+250000us M0\xC3\x9CX abcd", "4 2021-01-05 22:28:09  01"}},
        {"[]", {}},
        {" \n [ ] \n", {}},
        {"{\"results\": []}", {}},
        {"{\"detail\": \"Not found.\"}", {}},
        {R"([{"timestamp":"2021-01-05T22:28:09Z"}])", {"1 unreadable: no frame"}},
        {R"([{"frame":null,"timestamp":"2021-01-05T22:28:09Z"}])", {"1 unreadable: no frame"}},
        {R"([{"frame":12,"timestamp":"2021-01-05T22:28:09Z"}])",
         {"1 unreadable: frame is not a text"}},
        {R"([{"frame":"0g","timestamp":"2021-01-05T22:28:09Z"}])",
         {"1 unreadable: frame holds a character that is not a hex digit"}},
        {R"([{"frame":"012","timestamp":"2021-01-05T22:28:09Z"}])",
         {"1 unreadable: frame has an odd number of hex digits"}},
        {R"([{"frame":"01"}])", {"1 unreadable: no timestamp"}},
        {R"([{"frame":"01","timestamp":1609885689}])", {"1 unreadable: timestamp is not a text"}},
        {R"([{"frame":"01","timestamp":"2021-01-05 22:28"}])",
         {"1 unreadable: timestamp is not an ISO 8601 UTC time"}},
        {R"([{"frame":"01","timestamp":"2021-01-05T22:28:09Z","frame":"02"}])",
         {"1 2021-01-05 22:28:09  02"}},
        {R"([{"frame":")" + std::string(2 * 600, 'F') + R"(","timestamp":"2021-01-05T22:28:09Z"}])",
         {"1 oversized"}},
        {R"([1, "x", [], {"frame":"01","timestamp":"2021-01-05T22:28:09Z"}])",
         {"1 unreadable: entry is not an object", "1 unreadable: entry is not an object",
          "1 unreadable: entry is not an object", "1 2021-01-05 22:28:09  01"}},
        {R"({"results": {"frame":"01"}})", {"1 unreadable: \"results\" is not a list"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Parse(c.text), c.notes) << c.text;
        ExpectSameInPieces(c.text);
    }
}

TEST(SatnogsJson, BrokenJsonIsReportedAndReadingGoesOnAtTheNextObject) {
    const std::string good1 = R"({"frame":"01","timestamp":"2021-01-05T22:28:01Z"})";
    const std::string good3 = R"({"frame":"03","timestamp":"2021-01-05T22:28:03Z"})";
    // A broken object is reported at the line where it starts, and reading resumes at the next
    // object.
    const Case cases[] = {
        // A quote too many, a missing comma, a bad literal, a control character in a text.
        {"[" + good1 + ",\n{\"frame\":\"0\"2\"},\n" + good3 + "]",
         {"1 2021-01-05 22:28:01  01", "2 unreadable: not JSON: \",\" or \"}\" is expected",
          "3 2021-01-05 22:28:03  03"}},
        {"[" + good1 + ",\n{\"frame\":\"02\" \"timestamp\":\"x\"},\n" + good3 + "]",
         {"1 2021-01-05 22:28:01  01", "2 unreadable: not JSON: \",\" or \"}\" is expected",
          "3 2021-01-05 22:28:03  03"}},
        {"[" + good1 + ",\n{\"frame\":nul},\n" + good3 + "]",
         {"1 2021-01-05 22:28:01  01",
          "2 unreadable: not JSON: a word that is not true, false or null",
          "3 2021-01-05 22:28:03  03"}},
        {"[" + good1 + ",\n{\"frame\":\"0\n2\"},\n" + good3 + "]",
         {"1 2021-01-05 22:28:01  01", "2 unreadable: not JSON: a control character in a text",
          "4 2021-01-05 22:28:03  03"}},
        // Cut off: what came before loads.
        {"[" + good1 + ",\n{\"frame\":\"02\",\"times",
         {"1 2021-01-05 22:28:01  01",
          "2 unreadable: the file ends inside the "
          "JSON"}},
        {"[" + good1 + ",",
         {"1 2021-01-05 22:28:01  01", "1 unreadable: the file ends inside the JSON"}},
        {"[" + good1 + ",]",
         {"1 2021-01-05 22:28:01  01", "1 unreadable: not JSON: a value is expected"}},
        {"[" + good1 + "] x",
         {"1 2021-01-05 22:28:01  01", "1 unreadable: not JSON: text after the end of the JSON"}},
        {"{\"results\" [" + good1 + "]}",
         {"1 unreadable: not JSON: \":\" is expected after a key"}},
        {"[" + std::string(100, '[') + "]",
         {"1 unreadable: entry is not an object", "1 unreadable: not JSON: nested too deeply"}},
        {"[-01]",
         {"1 unreadable: entry is not an object",
          "1 unreadable: not JSON: \",\" or \"]\" is expected"}},
        {"[1.e5]",
         {"1 unreadable: entry is not an object", "1 unreadable: not JSON: a number is cut short"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Parse(c.text), c.notes) << c.text;
        ExpectSameInPieces(c.text);
    }
}

TEST(SatnogsJson, ObserverNamesAreBoundedAndStayWholeCharacters) {
    // 255 bytes of 'a' put the two-byte character at bytes 256 and 257. The name is cut to exactly
    // 255 bytes rather than split mid-character.
    const std::string name = std::string(255, 'a') + "\xC3\x9C" + std::string(1000, 'b');
    const Notes notes =
        Parse(R"([{"frame":"01","timestamp":"2021-01-05T22:28:09Z","observer":")" + name + "\"}]");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], "1 2021-01-05 22:28:09 " + std::string(255, 'a') + " 01");
    // Bytes that are no UTF-8 at the bound, the name fed in pieces.
    ExpectSameInPieces(R"([{"frame":"01","timestamp":"2021-01-05T22:28:09Z","observer":"DL)" +
                       std::string(300, '\xFF') + "\"}]");
    // A surrogate pair becomes one four-byte character, while the lone high surrogate becomes
    // U+FFFD.
    EXPECT_EQ(
        Parse(
            R"([{"frame":"01","timestamp":"2021-01-05T22:28:09Z","observer":"\ud83d\ude00 \ud83d"}])"),
        Notes{"1 2021-01-05 22:28:09 \xF0\x9F\x98\x80 \xEF\xBF\xBD 01"});
}

// Text in UTF-16 or UTF-32 as a spreadsheet saves it: each ASCII character a wider unit.
std::string Widened(std::string_view text, std::string_view mark, int width, bool bigEndian) {
    std::string out(mark);
    for (char c : text) {
        std::string unit(static_cast<std::size_t>(width), '\0');
        // The ASCII byte sits at the low-order end of its unit: last for big-endian, first for
        // little-endian.
        unit[bigEndian ? unit.size() - 1 : 0] = c;
        out += unit;
    }
    return out;
}

TEST(TextEncoding, WideTextIsKnownByItsMarkOrItsNuls) {
    const std::string line = "2021-01-05 22:28:09|0105020A\n";
    // Marks name the encoding directly. Without a mark, the position of the NUL bytes decides.
    // "a\0" is too short to tell UTF-16 from UTF-32, while UTF-8 with or without a BOM and text of
    // two bytes are not wide.
    const std::pair<std::string, std::string_view> cases[] = {
        {Widened(line, "\xFF\xFE", 2, false), "UTF-16LE"},
        {Widened(line, "\xFE\xFF", 2, true), "UTF-16BE"},
        {Widened(line, "", 2, false), "UTF-16LE"},
        {Widened(line, "", 2, true), "UTF-16BE"},
        {Widened(line, std::string_view("\xFF\xFE\0\0", 4), 4, false), "UTF-32LE"},
        {Widened(line, "", 4, true), "UTF-32BE"},
        {std::string("a\0", 2), "UTF-16 or UTF-32"},
        {line, ""},
        {"\xEF\xBB\xBF" + line, ""},
        {"\xC3\xA9t\xC3\xA9", ""},  // UTF-8
        {"", ""},
        {"ab", ""},
    };
    for (const auto& [text, encoding] : cases) {
        EXPECT_EQ(WideTextEncoding(text), encoding) << text.size();
        if (!encoding.empty()) {
            // A wide file is refused as a whole, with no line notes before the refusal.
            EXPECT_EQ(Parse(text), Notes{"refused: the file is " + std::string(encoding) +
                                         " text, which is not read: save it as UTF-8"});
            ExpectSameInPieces(text);
        }
    }
    ExpectSameInPieces("ab");
    // Two bytes give a CSV note for a line too short, not a refusal.
    EXPECT_EQ(Parse("ab").size(), 1u);  // read as a CSV line, not refused
}

}  // namespace
}  // namespace morvane
