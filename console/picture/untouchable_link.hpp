// A link that must never be followed: an address in storage that nothing may read or write, which
// the list puts into every node it releases, so that a program that follows a link of a released
// node faults at once, and the fault's report names the cause the list gave rather than a wild
// pointer's. The console knows nothing of what the link stands for.
#pragma once

namespace console {

// The link, the same for every call; the first call's `cause` is the one a fault at it reports
// (a text that lives as long as the program). Where the platform can keep no storage from every
// access (a web page), the link is still an address that no node holds, and nothing faults.
const void* UntouchableLink(const char* cause);

}  // namespace console
