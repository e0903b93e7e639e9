#pragma once

#include <string_view>

#include <QString>

namespace morvane {

// The program's own texts (captions, timestamps, paths, reasons) are UTF-8: the one way they
// become QStrings.
inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace morvane
