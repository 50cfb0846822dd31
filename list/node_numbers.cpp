/*
 * Maps node addresses to numbers drawn from one rising counter; looking up a node not yet in the
 * table numbers it too.
 */
#include "node_numbers.hpp"

namespace {

std::uintptr_t KeyOf(const ListNode* node) {
    return reinterpret_cast<std::uintptr_t>(node);
}

}  // namespace

std::uint32_t NumberNewNode(NodeNumbers& numbers, const ListNode* node) {
    auto* entry = Insert(numbers.table, KeyOf(node));
    // Returning before the counter moves means a failed insert uses up no number.
    if (entry == nullptr) return 0;
    entry->number = numbers.next++;
    return entry->number;
}

std::uint32_t NumberOf(NodeNumbers& numbers, const ListNode* node) {
    if (node == nullptr) return 0;
    if (auto* held = Find(numbers.table, KeyOf(node))) return held->number;
    return NumberNewNode(numbers, node);
}

void ForgetNode(NodeNumbers& numbers, const ListNode* node) {
    Erase(numbers.table, KeyOf(node));
}
