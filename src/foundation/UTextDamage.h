// Damage in a text file that its writer never writes, found line by line:
// control bytes (NUL among them) and whatever a reader's own rule says is
// outside its format. A reader reports a file's damage in one line that
// names the first bad line and how many there are, never a line per bad
// line: that would raise the error policy's question on a file a player or
// a download handed over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TTextDamage {
    int64_t BadLines = 0;
    int64_t FirstBadLine = 0;   // counted from 1; 0 when none is bad
    std::string FirstBad;       // that line's start, its control bytes shown as "^"
    bool Nul = false;           // a NUL byte somewhere
    bool TagsUnpaired = false;  // blocks opened and not closed, or closed unopened

    bool Damaged() const { return BadLines > 0; }
    // Damage that leaves the text unfit to read at all: bytes that are no
    // text, or blocks that do not pair (whose end no reader can tell).
    bool Unreadable() const { return Nul || TagsUnpaired; }
    // Counts a bad line (numbered at), keeping the first one's text.
    void Note(int64_t at, std::string_view line, bool nul = false);
    // "first bad line N ("text"), M bad lines: what".
    std::string Describe() const;
};

// Whether the line holds a control byte other than a tab; nul tells
// whether one was a NUL.
bool LineHoldsControl(std::string_view line, bool& nul);

// The control-byte damage of a whole text (every line of it), or of lines.
TTextDamage ControlDamage(std::string_view text);
TTextDamage ControlDamage(const std::vector<std::string>& lines);

// Logs a file's damage in its one line (nothing when it has none):
// where, "The file is damaged:", the file, the damage described, and what
// the reader does about it. True when it logged.
bool ReportTextDamage(const std::string& where, const std::string& file, const TTextDamage& damage,
                      int severity, const std::string& outcome = "; what reads of it is used");
