// Pictures taken by their names while a test lives: no catalogue is
// loaded, and a name it lacks would otherwise be drawn as no picture.
#pragma once

#include <string>
#include <vector>

#include "shell/UThing.h"

namespace exporttest {

struct NamedPictures {
    NamedPictures() { SetBitmapCheckSuspended(true); }
    ~NamedPictures() { SetBitmapCheckSuspended(false); }
    NamedPictures(const NamedPictures&) = delete;
    NamedPictures& operator=(const NamedPictures&) = delete;
};

// Every picture a frame's list shows: the elements' pictures and their
// picture layers, in order.
inline std::vector<std::string> FramePictures(const TListThings& things) {
    std::vector<std::string> out;
    for (int i = 0; i < things.Count(); ++i) {
        const TThing& t = *things.GetThing(i);
        out.push_back(t.GetBitmap());
        for (int j = 0; j < t.Slaves.Count(); ++j)
            if (t.Slaves.Get(j)->Kind() == TSlaveKind::Picture)
                out.push_back(t.Slaves.Get(j)->Name);
    }
    return out;
}

}  // namespace exporttest
