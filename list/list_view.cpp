#include "list_view.hpp"

#include <algorithm>
#include <string>

#include "list_watcher.hpp"

ListWatcher* theListWatcher = nullptr;

namespace {

bool Watched(ListView& view, const List& list) {
    if (view.handle == nullptr) view.handle = &list;
    return view.handle == &list;
}

// Forgets the marks of the last step, before a new step sets its own.
void NewStep(ListView& view, ListStep step) {
    view.step = step;
    view.added = nullptr;
    view.anchor = nullptr;
    view.addedPosition = 0;
    view.loose.reset();
    ++view.version;
}

// Takes a node out of the mirror, wherever it stands.
void Unlink(ListView& view, const ListNode* node) {
    auto found = view.linked.find(node);
    if (found == view.linked.end()) return;
    auto [info, next, previous] = found->second;
    (previous != nullptr ? view.linked[previous].next : view.first) = next;
    (next != nullptr ? view.linked[next].previous : view.last) = previous;
    view.linked.erase(found);
    --view.count;
}

// The position of a node of the mirror, found by walking back to the first: as far as the
// program itself walked to reach it.
std::size_t PositionOf(const ListView& view, const ListNode* node) {
    std::size_t position = 1;
    for (auto* at = view.linked.at(node).previous; at != nullptr; at = view.linked.at(at).previous)
        ++position;
    return position;
}

}  // namespace

void NoteAllocated(ListView& view) {
    ++view.allocated;
    ++view.version;
}

void NoteReleased(ListView& view, const ListNode* node) {
    ++view.released;
    ++view.version;
    if (view.loose && view.loose->node == node) view.loose->released = true;
    if (!view.linked.contains(node)) return;
    // A node released while linked: the dialogues do so from the front, once the handle has
    // moved on past it.
    if (node == view.added || node == view.anchor) NewStep(view, ListStep::none);
    Unlink(view, node);
}

void NoteEmptied(ListView& view, const List& list) {
    if (!Watched(view, list)) return;
    NewStep(view, ListStep::none);
    // Nodes still linked are cut off from the handle: they stay allocated, unreachable.
    view.linked.clear();
    view.first = view.last = nullptr;
    view.count = 0;
}

void NoteAppended(ListView& view, const List& list, const ListNode* node) {
    if (!Watched(view, list) || view.linked.contains(node)) return;
    NewStep(view, ListStep::appended);
    view.linked[node] = {node->info, nullptr, view.last};
    (view.last != nullptr ? view.linked[view.last].next : view.first) = node;
    view.last = node;
    ++view.count;
    view.added = node;
    view.addedPosition = view.count;
}

void NoteRemoved(ListView& view, const List& list, const ListNode* node) {
    if (!Watched(view, list) || !view.linked.contains(node)) return;
    NewStep(view, ListStep::removed);
    view.loose = LooseNode{node, view.linked[node].info, false};
    Unlink(view, node);
}

void NoteInserted(ListView& view, const ListNode* node, const ListNode* after) {
    if (!view.linked.contains(after) || view.linked.contains(node)) return;
    NewStep(view, ListStep::inserted);
    auto following = view.linked[after].next;
    view.linked[node] = {node->info, following, after};
    view.linked[after].next = node;
    (following != nullptr ? view.linked[following].previous : view.last) = node;
    ++view.count;
    view.added = node;
    view.anchor = after;
    view.addedPosition = PositionOf(view, after) + 1;
}

std::size_t UnreachableNodes(const ListView& view) {
    return view.allocated - view.released - view.count;
}

namespace {

// The texts of the picture, each written here only.
constexpr const char* kTitle = "Senarai";
constexpr const char* kHead = "theList";
constexpr const char* kEnd = "null";
constexpr const char* kHiddenCaption = "simpul lagi";
constexpr const char* kAppendedNote = "baru";
constexpr const char* kInsertedNote = "disisipkan";
constexpr const char* kAnchorNote = "titik sisip";
constexpr const char* kRemovedNote = "dihapus";
constexpr const char* kReleasedNote = "dilepas";

console::PictureBox BoxOf(const ListView& view, const ListNode* node, std::int16_t info) {
    console::PictureBox box{std::to_string(info), "", console::BoxMark::plain};
    if (node == view.added) {
        box.note = view.step == ListStep::inserted ? kInsertedNote : kAppendedNote;
        box.mark = console::BoxMark::added;
    } else if (node == view.anchor) {
        box.note = kAnchorNote;
        box.mark = console::BoxMark::anchor;
    }
    return box;
}

std::vector<console::PictureFigure> FiguresOf(const ListView& view) {
    auto figure = [](const char* caption, std::size_t value) {
        return console::PictureFigure{caption, static_cast<std::int64_t>(value)};
    };
    return {figure("simpul di senarai", view.count), figure("dialokasi", view.allocated),
            figure("dilepas", view.released), figure("tak terjangkau", UnreachableNodes(view))};
}

}  // namespace

console::ChainPicture PictureOf(const ListView& view, std::size_t boxes) {
    console::ChainPicture picture;
    picture.title = kTitle;
    picture.head = kHead;
    picture.end = kEnd;
    picture.hiddenCaption = kHiddenCaption;
    picture.figures = FiguresOf(view);
    if (view.loose) {
        picture.loose = console::PictureBox{
            std::to_string(view.loose->info), view.loose->released ? kReleasedNote : kRemovedNote,
            view.loose->released ? console::BoxMark::gone : console::BoxMark::leaving};
    }
    if (view.count == 0 || boxes == 0) {
        picture.hiddenAfter = static_cast<std::int64_t>(view.count);
        return picture;
    }
    // The box in focus, and as many boxes before and after it as there is room for.
    bool atAdded = view.added != nullptr;
    const ListNode* focus = atAdded ? view.added : view.last;
    std::size_t position = atAdded ? view.addedPosition : view.count;
    std::size_t before = std::min((boxes - 1) / 2, position - 1);
    std::size_t after = std::min(boxes - 1 - before, view.count - position);
    before = std::min(boxes - 1 - after, position - 1);
    const ListNode* start = focus;
    for (std::size_t step = 0; step < before; ++step) start = view.linked.at(start).previous;
    const ListNode* node = start;
    for (std::size_t shown = 0; shown < before + 1 + after; ++shown) {
        const auto& mirrored = view.linked.at(node);
        picture.boxes.push_back(BoxOf(view, node, mirrored.info));
        node = mirrored.next;
    }
    picture.hiddenBefore = static_cast<std::int64_t>(position - 1 - before);
    picture.hiddenAfter = static_cast<std::int64_t>(view.count - position - after);
    return picture;
}

namespace {

// The view as the run's list watcher and as the picture offered to its front end.
class ListViewWatcher final : public ListWatcher, public console::PictureSource {
  public:
    void Allocated() override { NoteAllocated(view_); }
    void Released(const ListNode* node) override { NoteReleased(view_, node); }
    void Emptied(const List& list) override { NoteEmptied(view_, list); }
    void Appended(const List& list, const ListNode* node) override {
        NoteAppended(view_, list, node);
    }
    void Removed(const List& list, const ListNode* node) override {
        NoteRemoved(view_, list, node);
    }
    void Inserted(const ListNode* node, const ListNode* after) override {
        NoteInserted(view_, node, after);
    }

    void Begin(bool drawn) override {
        view_ = {};
        WatchLists(drawn ? this : nullptr);
    }
    std::uint64_t Version() const override { return view_.version; }
    console::ChainPicture Picture(std::size_t boxes) const override {
        return PictureOf(view_, boxes);
    }

    const ListView& View() const { return view_; }

  private:
    ListView view_;
};

ListViewWatcher theListViewWatcher;

// Offered to every run's front end. This file is always linked with the list operations, which
// reach theListWatcher defined above.
const bool provided = (console::ProvideSidePicture(&theListViewWatcher), true);

}  // namespace

const ListView& TheListView() {
    (void)provided;
    return theListViewWatcher.View();
}
