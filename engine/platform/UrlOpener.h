#pragma once

#include <string>

namespace isles {

// Opens web addresses in the platform's browser.
class UrlOpener {
public:
    // True for http:// and https:// addresses without control characters.
    static bool IsWebAddress(const std::string& url);
    // Starts the platform's opener (xdg-open) with the address as its single argument, without a
    // shell. Anything but a web address is refused with a logged error. Returns whether it started.
    static bool Open(const std::string& url);
};

}  // namespace isles
