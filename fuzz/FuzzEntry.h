#pragma once

#include <cstddef>
#include <cstdint>

// Each fuzz target is a plain function over one input. A libFuzzer build compiles one target's source
// per executable with CLADEWORKS_LIBFUZZER, which turns the source's CLADEWORKS_FUZZ_ENTRY into
// libFuzzer's entry point; the ordinary test builds link all of them into tests/fuzz, which calls them
// on the seed and regression files.
#if defined(CLADEWORKS_LIBFUZZER)
#define CLADEWORKS_FUZZ_ENTRY(function)                                               \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    return fuzzing::function(data, size);                                             \
  }
#else
#define CLADEWORKS_FUZZ_ENTRY(function)
#endif

namespace fuzzing {

// The content JSON loader: the parser, then the services configuration and a controller read from it.
int ContentJson(const std::uint8_t* data, std::size_t size);
// The object builder: the input as a template and as a scene, built, copied and destroyed.
int ObjectBuilder(const std::uint8_t* data, std::size_t size);
// The replay reader: the first line as the header, the rest as events; decoded events must encode and
// decode to themselves.
int ReplayReader(const std::uint8_t* data, std::size_t size);
// The keyed store's value decoding: the input stored under a key as each kind, read back as each kind
// and as JSON records.
int StoredValues(const std::uint8_t* data, std::size_t size);

}  // namespace fuzzing
