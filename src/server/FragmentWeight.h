#pragma once

#include <vector>

/// One step of the fragment amounts: at collection progress up to `weight` (the share of a
/// prize already collected, 0 ... 1) a fragment offer gives one of `countList`.
class FragmentWeight {
  public:
    /// The progress threshold (share of the prize collected).
    float weight = 0.0f;
    /// The fragment amounts offered at this threshold, one drawn uniformly.
    std::vector<float> countList;
};
