#include <string>
#include <vector>

#include "shell/UMain.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    return TMain::Run(args);
}
