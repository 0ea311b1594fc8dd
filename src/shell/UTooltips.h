// The tooltip list: a fixed pool of tooltip texts that the display list
// fills anew every frame. A front-end text with a tooltip takes the next
// entry, writes its text there and places an invisible strip carrying the
// entry's UID over itself; the automatic tooltips look the entry up by the
// UID of the thing under the cursor. Entries keep their UIDs for the whole
// run, so the same texts placed in the same order get the same UIDs again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TToolTip {
public:
    // Takes a new system UID; the text is empty.
    TToolTip();

    int32_t UID = -1;
    std::string Text;  // empty while the entry holds no tooltip
};

class TTooltips {
public:
    static constexpr int PoolSize = 256;

    // The pool of PoolSize entries.
    TTooltips();

    // Empties every entry and starts handing them out again from the first;
    // once per frame, before anything is drawn.
    void Reset();
    // The index of the next entry of the frame. Past the pool's end it
    // names no entry (Get answers none), and the text goes without tooltip.
    int32_t NextIndex() { return ++lastIndex_; }
    // The entry at the index; none outside the pool.
    TToolTip* Get(int32_t index) const;
    // The first entry with the UID; none when no entry has it.
    TToolTip* FindByUID(int32_t uid) const;
    void Add(std::unique_ptr<TToolTip> entry) { items_.push_back(std::move(entry)); }
    int Count() const { return static_cast<int>(items_.size()); }
    // The last index handed out this frame; -1 when none.
    int32_t LastIndex() const { return lastIndex_; }

private:
    int32_t lastIndex_ = -1;
    std::vector<std::unique_ptr<TToolTip>> items_;
};

// The process-wide pool, made with its entries the first time it is reached.
TTooltips& Tooltips();
