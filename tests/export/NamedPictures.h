// Pictures taken by their names while a test lives: no catalogue is
// loaded, and a name it lacks would otherwise be drawn as no picture.
#pragma once

#include "shell/UThing.h"

namespace exporttest {

struct NamedPictures {
    NamedPictures() { SetBitmapCheckSuspended(true); }
    ~NamedPictures() { SetBitmapCheckSuspended(false); }
    NamedPictures(const NamedPictures&) = delete;
    NamedPictures& operator=(const NamedPictures&) = delete;
};

}  // namespace exporttest
