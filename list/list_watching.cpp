// The list view as the run's list watcher and as the picture offered to its front end.
#include "list_view.hpp"
#include "list_watcher.hpp"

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

}  // namespace

void OfferListPicture() {
    console::ProvideSidePicture(&theListViewWatcher);
}

const ListView& TheListView() {
    return theListViewWatcher.View();
}
