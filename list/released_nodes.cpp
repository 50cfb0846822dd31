#include "released_nodes.hpp"

KeptRelease Keep(ReleasedNodes& released, void* storage, CallSite site) {
    if (released.ring.empty()) {
        try {
            released.ring.resize(kKeptReleases);
        } catch (...) {
            return {storage, site};
        }
    }
    if (!Insert(released.kept, storage)) return {storage, site};
    auto& place = released.ring[released.newest];
    KeptRelease leaving = place;
    if (leaving.storage != nullptr) Erase(released.kept, leaving.storage);
    place = {storage, site};
    released.newest = (released.newest + 1) % released.ring.size();
    return leaving;
}
