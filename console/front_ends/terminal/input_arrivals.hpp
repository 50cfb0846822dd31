// Arrivals of input while output runs: the kernel signals SIGIO each time the terminal sends
// something, on a description of the terminal that is the front end's own (the shell's shares
// none of its flags), so that looking for keys after an output operation costs no system call.
#pragma once

namespace console {

// Sets the watch up, switched off; false when the terminal cannot be watched so.
bool PrepareArrivalWatch();

// Switches the watch on or off; false when that failed. While a wait reads keys, the watch is off:
// a signal in the middle of a key's escape sequence would break off ncurses' wait for the rest.
// Input that came while the watch was off is taken to have arrived, so that it is looked for once.
bool WatchArrivals(bool on);

// Whether input arrived since the last look; the look takes the arrival.
bool TakeArrival();

}  // namespace console
