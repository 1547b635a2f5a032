#pragma once
// The shared looks live in kinds/looks.h. The reports still name them from here, under this
// folder's namespace, until their folder is re-cut; new code includes kinds/looks.h.

#include "kinds/looks.h"

namespace rt::costs {
using rt::kinds::cells;
using rt::kinds::centreOnMain;
using rt::kinds::headings;
using rt::kinds::kEditColour;
using rt::kinds::kGrey;
using rt::kinds::kHeading;
using rt::kinds::rowPlaces;
using rt::kinds::titledPage;
}  // namespace rt::costs
