// The seam between the list operations and whatever follows a list as a program runs. Each
// operation that changes a list or a node's life tells the attached watcher what it did, after
// doing it (a release: just before); with none attached the operations do only their own work.
#pragma once

#include <senarai/list.hpp>

class ListWatcher {
  public:
    virtual ~ListWatcher() = default;
    // A node was allocated; its fields are unset until its caller sets them.
    virtual void Allocated() = 0;
    // Before the storage goes back: the node is still there to be told apart from others.
    virtual void Released(const ListNode* node) = 0;
    virtual void Emptied(const List& list) = 0;
    virtual void Appended(const List& list, const ListNode* node) = 0;
    virtual void Removed(const List& list, const ListNode* node) = 0;
    virtual void Inserted(const ListNode* node, const ListNode* after) = 0;
};

// The watcher the operations tell, or null. A plain global, so that the operations pay one
// load and one test for it.
extern ListWatcher* theListWatcher;

// Attaches `watcher` to every list operation from now on; null detaches.
inline void WatchLists(ListWatcher* watcher) {
    theListWatcher = watcher;
}

// Offers the list view's picture to the front end of every console run from now on; the view
// then watches the lists of every run whose front end draws the picture.
void OfferListPicture();
