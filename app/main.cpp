/*
 * Turns on Debug echo, then exits with RunApp's result.
 */
#include <iostream>

#include "app/AppMain.h"
#include "engine/core/Debug.h"

int main(int argc, char** argv) {
    engine::Debug::SetEcho(true);
    return app::RunApp(argc, argv, std::cout, std::cerr);
}
