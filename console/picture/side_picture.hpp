// A picture that a front end may draw beside the window: chains of labelled boxes, each starting
// at a head and ending in an end label, with marks on the boxes and counts of the boxes left out
// on either side; loose boxes outside every chain; and figures. The console knows nothing of
// what the chains stand for; whoever provides the picture fills it with plain texts and numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace console {

enum class BoxMark : unsigned char {
    plain,
    added,    // the box the last step put into the chain
    anchor,   // the box behind which the last step put it
    leaving,  // off every chain, still there
    gone,     // taken off the chain and given back
};

struct PictureBox {
    std::string label;  // what the box holds; every text of the picture is UTF-8
    std::string note;   // a word beside the box that says what the last step did to it; or empty
    BoxMark mark = BoxMark::plain;
};

// How a number relates to what it counts, when the provider could not count it all.
enum class Bound : unsigned char { exact, atLeast, atMost };

struct PictureFigure {
    std::string caption;
    std::int64_t value = 0;
    Bound bound = Bound::exact;
};

struct PictureChain {
    std::string head;               // the label of the link the chain starts from
    std::int64_t hiddenBefore = 0;  // boxes left out between the head and the first box shown
    std::vector<PictureBox> boxes;  // the boxes shown, in chain order
    std::int64_t hiddenAfter = 0;   // boxes left out behind the last box shown
    Bound hiddenAfterBound = Bound::exact;
    std::string end;  // the label of the link the chain ends in
};

struct ChainPicture {
    std::string title;                   // what the whole picture shows
    std::vector<PictureChain> chains;    // in the order to show them; none before there is any
    std::string hiddenCaption;           // the words written after a count of boxes left out
    std::vector<PictureBox> loose;       // boxes off every chain
    std::vector<PictureFigure> figures;  // in the order to show them
};

// What provides the picture. A front end asks for it only while it shows it.
class PictureSource {
  public:
    virtual ~PictureSource() = default;
    // Told at the start of every run whether the run's front end draws the picture; only then
    // does the source follow the run.
    virtual void Begin(bool drawn) = 0;
    // Told whenever the program stops: before a wait for a key and at its end. What the picture
    // shows may have changed without the source being told; it cannot change while the program
    // waits.
    virtual void ProgramStopped() {}
    // Changes whenever the picture would, so that a front end redraws only then; a front end
    // asks at most once a frame.
    virtual std::uint64_t Version() const = 0;
    // The picture in the room of `boxes` boxes: that of one chain with its two counts, its end
    // and one loose box. Each chain beyond the first takes the room of one box, and of two when
    // it holds the box a mark centres on; each loose box beyond the first the room of one.
    virtual ChainPicture Picture(std::size_t boxes) const = 0;
};

// Makes `source` the picture offered to the front end of every run started from now on.
void ProvideSidePicture(PictureSource* source);

// Tells the picture offered to this run, if any, that the program has stopped.
void SidePictureProgramStopped();

}  // namespace console
