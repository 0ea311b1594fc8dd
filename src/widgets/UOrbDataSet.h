// The data set: one process-wide table of 2048 texts through which windows
// hand captions, picture names, chart values and edited texts to the
// widgets bound to a slot by their "datasetidx" key, without holding the
// widgets. Slot 0 means unbound. Negative numbers are codes some buttons
// carry for their windows: kept on the widget, never read or written here.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class TOrbDataSet {
public:
    static constexpr int32_t SlotCount = 2048;

    // Whether a widget's slot number names a slot it may read or write.
    static bool Binds(int32_t slot) { return slot >= 1 && slot < SlotCount; }

    // The text of the slot; empty for a slot never set or a number that
    // binds nothing.
    const std::string& Get(int32_t slot) const;
    // Stores the text; a number that binds nothing changes nothing. The one
    // way in: a text that differs from the slot's raises its change stamp.
    void Set(int32_t slot, std::string text);
    // The slot's change stamp: 0 for a slot never changed, and a new, larger
    // value after each Set that changed its text (writing the same text
    // again keeps it). A widget compares the stamp it last showed instead
    // of the text: a grid's slot holds thousands of bytes.
    uint64_t Changes(int32_t slot) const;

private:
    std::array<std::string, SlotCount> slots_{};
    std::array<uint64_t, SlotCount> stamps_{};
    // Stamps are drawn from one counter, so a stamp never repeats within a
    // table's life.
    uint64_t lastStamp_ = 0;
};

// The process-wide table, made on first use and freed by ResetAll().
TOrbDataSet& DataSet();

// A "datasetidx" value as a widget keeps it: any number is kept, but one
// above the last slot binds nothing and is logged (once per widget, as each
// widget reads its definition once); negative codes are not logged.
int32_t ReadDataSetIdx(const std::string& value, const std::string& widgetName);
