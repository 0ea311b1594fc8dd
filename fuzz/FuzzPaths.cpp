// The checkout's folder for the fuzz targets, the one file that holds it.
#include "FuzzSupport.h"

namespace fuzzsup {

const char* SourceDir() {
    return ORB_SOURCE_DIR_PATH;
}

}  // namespace fuzzsup
