// A list built node by node behind its tail, as a student's loop builds one: the first node by
// AppendLast, every other one by InsertAfter behind the last, so that no append walks the list.
#pragma once

#include <cstdint>

#include <senarai/list.hpp>

inline void BuildBehindTheTail(List& list, long count) {
    CreateEmpty(list);
    ListNode* last = nullptr;
    for (long i = 0; i < count; ++i) {
        ListNode* node;
        AllocateNode(node);
        node->info = static_cast<std::int16_t>(i);
        node->next = nullptr;
        if (last == nullptr) {
            AppendLast(list, node);
        } else {
            InsertAfter(node, last);
        }
        last = node;
    }
}
