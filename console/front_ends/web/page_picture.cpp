/*
 * Flattens a picture into lines of text, each opened by the name of its kind. PageTextOfPicture
 * walks the chains, then the loose boxes, then the figures, and AddRecord alone writes the
 * separators. Fields go in unescaped, so none may hold a tab or a line end.
 */
#include "page_picture.hpp"

#include <initializer_list>
#include <string_view>

namespace console {

namespace {

std::string_view NameOfMark(BoxMark mark) {
    switch (mark) {
        case BoxMark::added:
            return "added";
        case BoxMark::anchor:
            return "anchor";
        case BoxMark::leaving:
            return "leaving";
        case BoxMark::gone:
            return "gone";
        // Leaves the switch for the return below, which also serves a value outside the
        // enumeration.
        case BoxMark::plain:
            break;
    }
    return "plain";
}

void AddRecord(std::string& text, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (auto field : fields) {
        // An empty field still gets its tab, so later fields keep their places: "box", "plain",
        // "7" and an empty note give "box\tplain\t7\t".
        if (!first) text += '\t';
        text += field;
        first = false;
    }
    text += '\n';
}

void AddBox(std::string& text, std::string_view kind, const PictureBox& box) {
    AddRecord(text, {kind, NameOfMark(box.mark), box.label, box.note});
}

std::string_view NameOfBound(Bound bound) {
    return bound == Bound::atLeast ? "atLeast" : bound == Bound::atMost ? "atMost" : "exact";
}

}  // namespace

std::string PageTextOfPicture(const ChainPicture& picture) {
    std::string text;
    AddRecord(text, {"title", picture.title});
    for (const auto& chain : picture.chains) {
        AddRecord(text, {"head", chain.head});
        // Written even for a count of 0. The view of the temporary number stays valid until
        // AddRecord has copied it.
        AddRecord(text, {"before", std::to_string(chain.hiddenBefore), picture.hiddenCaption,
                         NameOfBound(Bound::exact)});
        for (const auto& box : chain.boxes) AddBox(text, "box", box);
        // Unlike the count before, this one may be only a limit, so the chain supplies its bound.
        AddRecord(text, {"after", std::to_string(chain.hiddenAfter), picture.hiddenCaption,
                         NameOfBound(chain.hiddenAfterBound)});
        AddRecord(text, {"end", chain.end});
    }
    for (const auto& box : picture.loose) AddBox(text, "loose", box);
    for (const auto& figure : picture.figures) {
        AddRecord(text, {"figure", figure.caption, std::to_string(figure.value),
                         NameOfBound(figure.bound)});
    }
    return text;
}

}  // namespace console
