// qorva: the framework's runner with the hammer game's components.
#include "game/RegisterGame.h"
#include "runner/Main.h"

int main(int argc, char** argv) { return qv::runGame(argc, argv, qv::registerGameComponents); }
