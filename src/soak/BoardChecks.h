#pragma once
#include <memory>
#include <vector>

#include "soak/Check.h"

namespace jam::soak {

// goods-conserved, goods-one-place, seats-match.
void AddGoodsChecks(std::vector<std::unique_ptr<Check>>& out);
// car-bodies-apart, car-road-clear, cars-and-passengers-conserved.
void AddCarChecks(std::vector<std::unique_ptr<Check>>& out);

}  // namespace jam::soak
