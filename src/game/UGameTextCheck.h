// What a game text (a host, turn or scenario file, or an order file's
// faction block) holds that its writer never writes: NUL bytes and other
// control characters, block tags that do not pair, header lines and
// faction integers that are no numbers. A reader checks a file once before
// it uses anything of it and reports the damage in one line, naming the
// first bad line and how many there are: never a line per bad line, which
// would raise the error policy's question on a player's file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/UTextDamage.h"

// Checks a text given in pieces of whole lines, in order (one piece, or
// one line each). With a header, the first line that is not blank opens
// the game's header, whose numbered lines are read by position.
class TGameTextChecker {
public:
    explicit TGameTextChecker(bool withHeader) : withHeader_(withHeader) {}
    void Feed(std::string_view wholeLines);
    // Once every piece is fed: the blocks still open count too.
    const TTextDamage& Finish();

private:
    void line(std::string_view l);
    // A bad line: the current one, or the one numbered at.
    void bad(std::string_view l, bool nul = false, int64_t at = 0);

    bool withHeader_;
    int64_t lineNo_ = 0;
    // Lines of the header seen (-1 until its first line).
    int32_t headerAt_ = -1;
    // Integer lines of a faction block still to come.
    int32_t factionInts_ = 0;
    struct TOpen {
        std::string Name;
        int64_t Line;
    };
    std::vector<TOpen> open_;
    TTextDamage damage_;
    bool finished_ = false;
};

TTextDamage CheckGameText(std::string_view text, bool withHeader);
