#include "engine/platform/UrlOpener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>
#include <thread>

#include "engine/core/Log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace isles {

namespace {

// The address as one line of plain text: control characters and backslashes written as escapes,
// so that an address from content cannot break or forge lines of the log.
std::string Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    out += fmt::format("\\x{:02x}", byte);
                } else {
                    out += c;
                }
        }
    }
    return out;
}

}  // namespace

bool UrlOpener::IsWebAddress(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        std::string p(prefix);
        if (url.size() <= p.size()) {
            return false;
        }
        return std::equal(p.begin(), p.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    bool clean = std::none_of(url.begin(), url.end(),
                              [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) || c == ' '; });
    return clean && (startsWith("http://") || startsWith("https://"));
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Error("Refused to open '{}': only http and https addresses are opened in the browser.",
                   Escaped(url));
        return false;
    }
#ifdef __EMSCRIPTEN__
    // A new tab that cannot reach back into the game's page.
    // clang-format off
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
    // clang-format on
    return true;
#else
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    int status = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (status != 0) {
        Log::Error("Could not start the browser for '{}': xdg-open is not available.", url);
        return false;
    }
    // The opener hands the address to the browser and exits; reap it so it leaves no zombie.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
#endif
}

}  // namespace isles
