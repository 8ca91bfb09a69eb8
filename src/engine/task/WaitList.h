#pragma once

namespace engine::detail {

// An intrusive, circular list link. Suspended task frames sit in several lists at once (the phase they wait
// for, their cancel token) and must leave all of them in O(1) when the frame is destroyed.
struct Hook {
    Hook* prev = nullptr;
    Hook* next = nullptr;
    void* owner = nullptr;  // the object this link belongs to

    bool Linked() const { return next != nullptr; }
    void Unlink() noexcept {
        if (!next) return;
        prev->next = next;
        next->prev = prev;
        prev = next = nullptr;
    }
};

class HookList {
public:
    HookList() { head_.prev = head_.next = &head_; }
    ~HookList() { Clear(); }
    HookList(const HookList&) = delete;
    HookList& operator=(const HookList&) = delete;

    bool Empty() const { return head_.next == &head_; }
    void PushBack(Hook& h) noexcept {
        h.Unlink();
        h.prev = head_.prev;
        h.next = &head_;
        head_.prev->next = &h;
        head_.prev = &h;
    }
    Hook* Front() const { return Empty() ? nullptr : head_.next; }
    Hook* PopFront() noexcept {
        Hook* h = Front();
        if (h) h->Unlink();
        return h;
    }
    // Moves every link of `from` to the end (or the front) of this list, keeping their order.
    void Append(HookList& from) noexcept { Splice(from, &head_); }
    void Prepend(HookList& from) noexcept { Splice(from, head_.next); }
    // Unlinks everything (the links stay valid and read as unlinked).
    void Clear() noexcept {
        while (PopFront()) {
        }
    }
    template <class F>
    void ForEach(F&& f) const {
        for (Hook* h = head_.next; h != &head_; h = h->next) f(*h);
    }

private:
    // Inserts all of `from` before `at`.
    void Splice(HookList& from, Hook* at) noexcept {
        if (from.Empty() || &from == this) return;
        Hook* first = from.head_.next;
        Hook* last = from.head_.prev;
        from.head_.prev = from.head_.next = &from.head_;
        Hook* before = at->prev;
        before->next = first;
        first->prev = before;
        last->next = at;
        at->prev = last;
    }
    Hook head_;
};

}  // namespace engine::detail
