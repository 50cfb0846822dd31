// A picture that a front end may draw beside the window: a chain of labelled boxes that starts
// at a head and ends in an end label, with marks on the boxes, counts of the boxes left out on
// either side, one loose box outside the chain, and figures. The console knows nothing of what
// the chain stands for; whoever provides the picture fills it with plain texts and numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace console {

enum class BoxMark : unsigned char {
    plain,
    added,    // the box the last step put into the chain
    anchor,   // the box behind which the last step put it
    leaving,  // taken off the chain, still there
    gone,     // taken off the chain and given back
};

struct PictureBox {
    std::string label;  // what the box holds
    std::string note;   // a word beside the box that says what the last step did to it; or empty
    BoxMark mark = BoxMark::plain;
};

struct PictureFigure {
    std::string caption;
    std::int64_t value = 0;
};

struct ChainPicture {
    std::string title;                   // what the whole picture shows
    std::string head;                    // the label of the link the chain starts from
    std::int64_t hiddenBefore = 0;       // boxes left out between the head and the first box shown
    std::vector<PictureBox> boxes;       // the boxes shown, in chain order
    std::int64_t hiddenAfter = 0;        // boxes left out behind the last box shown
    std::string hiddenCaption;           // the words written after a count of boxes left out
    std::string end;                     // the label of the link the chain ends in
    std::optional<PictureBox> loose;     // a box just taken off the chain
    std::vector<PictureFigure> figures;  // in the order to show them
};

// What provides the picture. A front end asks for it only while it shows it.
class PictureSource {
  public:
    virtual ~PictureSource() = default;
    // Told at the start of every run whether the run's front end draws the picture; only then
    // does the source follow the run.
    virtual void Begin(bool drawn) = 0;
    // Changes whenever the picture would, so that a front end redraws only then.
    virtual std::uint64_t Version() const = 0;
    // The picture with at most `boxes` boxes of the chain shown.
    virtual ChainPicture Picture(std::size_t boxes) const = 0;
};

// Makes `source` the picture offered to the front end of every run started from now on.
void ProvideSidePicture(PictureSource* source);

}  // namespace console
