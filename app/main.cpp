#include <malloc.h>

#include <iostream>

#include "app/AppMain.h"
#include "engine/core/Debug.h"

int main(int argc, char** argv) {
    // The renderer allocates and frees large buffers every frame; keep that memory in the process
    // instead of handing it back to the system and faulting it in again.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 512 << 20);
    engine::Debug::SetEcho(true);
    return app::RunApp(argc, argv, std::cout, std::cerr);
}
