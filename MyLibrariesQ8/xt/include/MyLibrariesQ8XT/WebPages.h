#pragma once
// The maker's web pages, opened from the about box and the main dialog. The
// addresses are settings of the deliverable, not code.

#include <cstdint>
#include <string>

namespace mylib {

struct WebAddresses {
    std::string site = "https://www.corvelsoftware.com";
    std::string bugReport = "mailto:support@corvelsoftware.com?subject=Lotvane%20problem%20report";
    std::string productPage = "https://www.corvelsoftware.com/lotvane";
};

void setWebAddresses(const WebAddresses& addresses);
const WebAddresses& webAddresses();

// Opens the address of an index: 0 the site, 4 a new message to the
// bug-report address, 5 the product page, 6 an empty address (which the
// system refuses); other indexes open nothing. True when an address opened.
bool LaunchWebPageURL(std::int16_t index);

}  // namespace mylib
