#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace morvane {

// Switches the C library to tr_TR.UTF-8 for the life of the object, where toupper('i') is not
// 'I'. A system without that locale gets one built with localedef into a private folder (the
// Debian package "locales" brings its source); Active() is false, and Reason() says why, only
// where neither works.
class TurkishLocale {
  public:
    TurkishLocale() {
        const char* old = std::setlocale(LC_ALL, nullptr);
        old_ = old != nullptr ? old : "C";
        if (Use())
            return;
        std::error_code error;
        folder_ = std::filesystem::temp_directory_path(error) /
                  ("morvane-locale-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_, error);
        const std::string command =
            "localedef -i tr_TR -f UTF-8 '" + folder_.string() + "/tr_TR.UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0 &&
            !std::filesystem::exists(folder_ / "tr_TR.UTF-8")) {
            reason_ = "tr_TR.UTF-8 is not installed and localedef could not build it";
            return;
        }
        ::setenv("LOCPATH", folder_.c_str(), 1);
        if (!Use())
            reason_ = "tr_TR.UTF-8 built by localedef could not be set";
    }
    ~TurkishLocale() {
        std::setlocale(LC_ALL, old_.c_str());
        if (!folder_.empty()) {
            ::unsetenv("LOCPATH");
            std::error_code error;
            std::filesystem::remove_all(folder_, error);
        }
    }
    TurkishLocale(const TurkishLocale&) = delete;
    TurkishLocale& operator=(const TurkishLocale&) = delete;

    bool Active() const { return reason_.empty(); }
    const std::string& Reason() const { return reason_; }

  private:
    static bool Use() { return std::setlocale(LC_ALL, "tr_TR.UTF-8") != nullptr; }

    std::string old_;
    std::filesystem::path folder_;
    std::string reason_;
};

}  // namespace morvane
