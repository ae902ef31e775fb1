// libFuzzer's entry for one target (PW_FUZZ_TARGET names its function).
#include <cstddef>
#include <cstdint>

#include "FuzzTargets.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pw::fuzz::SetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return pw::fuzz::PW_FUZZ_TARGET(data, size);
}
