// The one call the web platform makes into the page (defined in page_location.js).
#pragma once

#include <cstddef>

extern "C" {
// Writes the page's location, as UTF-8 and NUL-terminated, into `buffer`; its length.
std::size_t page_location(char* buffer, std::size_t size);
}
