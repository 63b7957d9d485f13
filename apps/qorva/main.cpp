#include <iostream>

#include "apps/qorva/App.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return qv::app::runQorva(args, std::cout, std::cerr);
}
