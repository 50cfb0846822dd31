// The list's side of a run's record (picture_record.hpp): the picture's makings at every step,
// kept in a picture log. The operations tell it before and after what they do. While the lists are
// small, memory is walked before and after every operation and at every step of the console's,
// so that whatever the program changed itself between two steps becomes a step of its own; on
// longer lists an operation's change is worked out from the operation, in O(1) where the
// operation is (an allocation, a release, an insert behind a known node), and memory is walked
// again where the change cannot be worked out, at the end, and at waits as often as the walks'
// share of the steps allows.
#pragma once

#include <senarai/list.hpp>

class ListRecorder;

// The recorder of this run, or null when the run is not recorded: the operations pay a load and
// a test for it.
extern ListRecorder* theListRecorder;

// Each is a call of its own (never inlined), which a page's build leaves out of Asyncify's
// instrumentation: the record never sleeps.
// Before an operation changes anything: catches up with what the program did since the last step.
void BeforeListOperation(ListRecorder& recorder);
void RecordAllocated(ListRecorder& recorder, const ListNode* node);
// While the node can still be read, its storage not yet given back.
void RecordReleased(ListRecorder& recorder, const ListNode* node);
void RecordEmptied(ListRecorder& recorder, const List& list);
void RecordAppended(ListRecorder& recorder, const List& list, const ListNode* node);
void RecordRemoved(ListRecorder& recorder, const List& list, const ListNode* node);
void RecordInserted(ListRecorder& recorder, const ListNode* node, const ListNode* after);

// Offers the recorder to every console run from now on.
void OfferListRecorder();
