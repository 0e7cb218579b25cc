/*
 * Process entry point; RunMain's result becomes the exit code.
 */
#include "core/GameMain.h"

int main(int argc, char** argv) {
    return simmer::RunMain(argc, argv);
}
