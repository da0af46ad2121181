// What the program hands every property page besides its object: the aperture percentages that the Code Type
// page lists and the DEBUG switch of the command line. The program fills it when it starts; pages read it.
#pragma once

#include <cstdint>
#include <vector>

namespace zt {

struct PageEnvironment {
  std::vector<double> apertures = {25.0, 33.33, 40.0, 50.0, 60.0, 70.0};
  int32_t debug = 0;
};

PageEnvironment& CurrentPageEnvironment();

}  // namespace zt
