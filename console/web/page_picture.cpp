/*
 * Flattens a ChainPicture into lines of text, appended to one string in a fixed order. Chain boxes
 * and the loose box share one layout and differ in their first field.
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
        case BoxMark::plain:
            break;
    }
    return "plain";
}

// Fields go in unescaped, so none may hold a tab or line feed. An empty field still gets its tab,
// which keeps later ones in place: a box with an empty label and the note "x" has three tabs, two
// of them side by side.
void AddRecord(std::string& text, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (auto field : fields) {
        if (!first) text += '\t';
        text += field;
        first = false;
    }
    text += '\n';
}

void AddBox(std::string& text, std::string_view kind, const PictureBox& box) {
    AddRecord(text, {kind, NameOfMark(box.mark), box.label, box.note});
}

}  // namespace

std::string PageTextOfPicture(const ChainPicture& picture) {
    std::string text;
    AddRecord(text, {"title", picture.title});
    AddRecord(text, {"head", picture.head});
    // Written even when the count is 0. The to_string temporary lives until the call returns, so
    // the view of it stays valid.
    AddRecord(text, {"before", std::to_string(picture.hiddenBefore), picture.hiddenCaption});
    for (const auto& box : picture.boxes) AddBox(text, "box", box);
    AddRecord(text, {"after", std::to_string(picture.hiddenAfter), picture.hiddenCaption});
    AddRecord(text, {"end", picture.end});
    if (picture.loose) AddBox(text, "loose", *picture.loose);
    for (const auto& figure : picture.figures)
        AddRecord(text, {"figure", figure.caption, std::to_string(figure.value)});
    return text;
}

}  // namespace console
