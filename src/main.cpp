/*
 * Parses the start options, then runs the game or returns the parser's exit code.
 */
#include "app/GameStart.h"

int main(int argc, char** argv) {
    kinloom::StartOptions options;
    if (auto code = kinloom::ParseStartOptions(argc, argv, options)) return *code;
    return kinloom::RunGame(options);
}
