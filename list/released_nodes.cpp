/*
 * Keeps the same blocks in a ring, for their order, and in a page set, for look-up. Keep
 * overwrites the place at `newest` and moves it on, so in a full ring that place holds the oldest
 * block; GiveAllBack starts there for that reason.
 */
#include "released_nodes.hpp"

#include <cstdlib>
#include <new>

KeptRelease Keep(ReleasedNodes& released, void* storage, CallSite site) {
    if (released.ring == nullptr) {
        released.ring = static_cast<KeptRelease*>(std::calloc(kKeptReleases, sizeof(KeptRelease)));
        if (released.ring == nullptr) return {storage, site};
    }
    // Done before the ring is touched, so on failure the ring stays as it was.
    if (!Insert(released.kept, storage)) return {storage, site};
    auto& place = released.ring[released.newest];
    KeptRelease leaving = place;
    if (leaving.storage != nullptr) Erase(released.kept, leaving.storage);
    place = {storage, site};
    released.newest = (released.newest + 1) % kKeptReleases;
    return leaving;
}

void GiveAllBack(ReleasedNodes& released, void (*giveBack)(void*)) {
    if (released.ring == nullptr) return;
    for (std::size_t step = 0; step < kKeptReleases; ++step) {
        auto& place = released.ring[(released.newest + step) % kKeptReleases];
        if (place.storage == nullptr) continue;
        Erase(released.kept, place.storage);
        giveBack(place.storage);
        place = {};
    }
    Clear(released.kept);
    std::free(released.ring);
    released.ring = nullptr;
    released.newest = 0;
}
