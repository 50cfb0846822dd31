// The lists' picture as the one offered to the front ends. The operations mark memory as maybe
// changed, and so does the program's every stop (a wait, its end), since the program may have
// changed links and values without an operation. A front end that shows the picture asks for
// the version at most once a frame: only then, and only when memory may have changed, is memory
// walked again, and the version changes only when the walk differs from the last one. A picture
// asked for is made from that walk.
#include "list_notes.hpp"
#include "list_picture.hpp"
#include "memory_walk.hpp"

namespace {

class ListPictureSource final : public console::PictureSource {
  public:
    void Begin(bool drawn) override {
        ResetNotes(notes_);
        walk_ = {};
        ++version_;
        theListNotes = drawn ? &notes_ : nullptr;
    }
    void ProgramStopped() override { notes_.stale = true; }
    std::uint64_t Version() const override {
        Refresh();
        return version_;
    }
    console::ChainPicture Picture(std::size_t boxes) const override {
        Refresh();
        return PictureOf(notes_, walk_, boxes);
    }
    ListNotes& Notes() const { return notes_; }

  private:
    void Refresh() const {
        if (!notes_.stale) return;
        notes_.stale = false;
        auto fingerprint = walk_.fingerprint;
        WalkMemory(notes_, walk_);
        if (walk_.fingerprint != fingerprint) ++version_;
    }

    mutable ListNotes notes_;
    mutable MemoryWalk walk_;
    mutable std::uint64_t version_ = 0;
};

ListPictureSource theListPictureSource;

}  // namespace

ListNotes& PictureNotes() {
    return theListPictureSource.Notes();
}

void OfferListPicture() {
    console::ProvideSidePicture(&theListPictureSource);
}
