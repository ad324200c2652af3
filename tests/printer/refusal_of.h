// The refusal that a step of a print job raises: what a case expects.
#pragma once

#include <gtest/gtest.h>

#include "runtime/fatal_error.h"

namespace windload {

template <typename Step>
Refusal refusal_of(Step&& step) {
  try {
    step();
  } catch (const Refusal& refusal) {
    return refusal;
  }
  ADD_FAILURE() << "nothing refused";
  return {};
}

}  // namespace windload
