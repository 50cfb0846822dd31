// What the front end sends to the terminal beside ncurses, which knows nothing of it: bracketed
// paste on and off, and a capability's string at once where ncurses would hold it back.
#pragma once

namespace console {

// What turns bracketed paste on and off: the terminal description's, or else xterm's, which
// terminals that do not know it ignore.
const char* PasteModeOn();
const char* PasteModeOff();

// Sends a capability's string to the terminal at once, its padding as the description says,
// once ncurses has flushed what it sends itself.
void SendToTerminal(const char* capability);

}  // namespace console
