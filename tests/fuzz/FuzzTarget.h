// One entry point per fuzz target. Built with libFuzzer (PW_FUZZ_LIBFUZZER) each
// target is its own executable; otherwise every target is linked into one replay
// program that runs the committed corpus as regression cases under CTest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pw::fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

bool Register(const char* name, Entry entry);

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Aborts with `what` so that both libFuzzer and the replay program report a finding.
[[noreturn]] void Fail(const std::string& what);

}  // namespace pw::fuzz

#define PW_FUZZ_CHECK(cond, what)                              \
    do {                                                       \
        if (!(cond)) ::pw::fuzz::Fail(std::string(what));      \
    } while (false)

#ifdef PW_FUZZ_LIBFUZZER
#define PW_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#else
#define PW_FUZZ_TARGET(name)                                                                      \
    static int PwFuzz_##name(const std::uint8_t* data, std::size_t size);                         \
    [[maybe_unused]] static const bool pwFuzzRegistered_##name = ::pw::fuzz::Register(#name, &PwFuzz_##name); \
    static int PwFuzz_##name(const std::uint8_t* data, std::size_t size)
#endif
