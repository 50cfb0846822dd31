// The picture of the watched list: the part around the last change, with its marks and figures.
#include <algorithm>
#include <string>

#include "list_view.hpp"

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
