#include <string>
#include <vector>

#include "platform/Global.h"
#include "shell/UMain.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    const int code = TMain::Run(args);
    // Every process-wide object freed in order, newest first, before the
    // statics go.
    ResetAll();
    return code;
}
