// Prints layout.js, the page's copy of page_layout.hpp: compiled for the same memory as the
// programs and run at build time, so that the page reads the module's records with the numbers
// the module was compiled with.
#include <cstdio>

#include "page_layout.hpp"

namespace {

struct LayoutNumber {
    const char* name;  // as the page's scripts know it
    unsigned long long value;
};

constexpr unsigned long long WaitCode(console::PageWait wait) {
    return static_cast<unsigned long long>(wait);
}

constexpr LayoutNumber kLayout[] = {
    {"screenColumns", console::kScreenColumns},
    {"screenLines", console::kScreenLines},
    {"glyphCount", console::kGlyphCount},
    {"viewGlyphsAt", console::kViewGlyphsAt},
    {"viewLinesAt", console::kViewLinesAt},
    {"viewPanelBoxesAt", console::kViewPanelBoxesAt},
    {"viewPanelShownAt", console::kViewPanelShownAt},
    {"viewTranscriptCutAt", console::kViewTranscriptCutAt},
    {"ringWrittenAt", console::kRingWrittenAt},
    {"ringTakenAt", console::kRingTakenAt},
    {"ringClosedAt", console::kRingClosedAt},
    {"ringKeysAt", console::kRingKeysAt},
    {"ringSize", console::kKeyRingSize},
    {"otherKey", console::kOtherKey},
    {"pastedKey", console::kPastedKey},
    {"blockNextAt", console::kBlockNextAt},
    {"blockUsedAt", console::kBlockUsedAt},
    {"blockBytesAt", console::kBlockBytesAt},
    {"transcriptBytesKept", console::kTranscriptBlockSize* console::kTranscriptBlocksKept},
    {"transcriptLineEnd", static_cast<unsigned char>(console::kTranscriptLineEnd)},
    {"transcriptClear", static_cast<unsigned char>(console::kTranscriptClear)},
    {"transcriptBackspace", static_cast<unsigned char>(console::kTranscriptBackspace)},
    {"transcriptBell", static_cast<unsigned char>(console::kTranscriptBell)},
    {"waitKey", WaitCode(console::PageWait::key)},
    {"waitFrame", WaitCode(console::PageWait::frame)},
    {"waitAnswer", WaitCode(console::PageWait::answer)},
};

}  // namespace

int main() {
    std::puts(
        "// The records that the page shares with the module, as page_layout.hpp lays them out:\n"
        "// the screen's size, where each field lies (bytes from the start of its record: the\n"
        "// view, the key ring, a transcript block), the transcript's marks and the codes of the\n"
        "// program's sleeps. Printed at build time by page_layout_js.cpp; do not edit.\n"
        "\"use strict\";\n"
        "(function (Senarai) {\n"
        "  Senarai.pageLayout = Object.freeze({");
    for (const auto& number : kLayout) std::printf("    %s: %llu,\n", number.name, number.value);
    std::puts("  });\n})(window.Senarai = window.Senarai || {});");
}
