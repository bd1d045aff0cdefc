// Fuzz target: arbitrary bytes as the time-limit file (and as INFO.DAT). The reader must
// agree with strtoll: two signed decimal numbers after optional white space; a missing
// or out-of-range number keeps its initial value (30 s and 180 ms), and a missing first
// number leaves the second unread. INFO.DAT never gives a negative cap.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "driver/files.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support.h"

using namespace pentad;

namespace {

// One number from p; false when there is none. Out of range: consumed, value kept.
bool model_number(const char*& p, int32_t& value) {
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(p, &end, 10);
    if (end == p) return false;
    p = end;
    if (errno == 0 && v >= INT32_MIN && v <= INT32_MAX) value = static_cast<int32_t>(v);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = fuzz::scratch();
    dir.write(TIME_FILE, data, size);
    dir.write(INFO_FILE, data, size);
    const std::string text(reinterpret_cast<const char*>(data), size);

    static test::OwnedEngine from_file(nullptr);
    from_file->limits.turn_time_s = from_file->limits.game_time_ms = -7;
    read_time_limits(*from_file, fuzz::protocol_file(dir.path(), TIME_FILE));

    // The parser stops at a NUL byte as at any other non-number, so the model may too.
    int32_t turn = 30, game = 180;
    const std::string up_to_nul(text.c_str());
    const char* p = up_to_nul.c_str();
    if (model_number(p, turn)) model_number(p, game);

    if (from_file->limits.turn_time_s != turn || from_file->limits.game_time_ms != game)
        fuzz::fail("time file read differs from %d %d");

    // INFO.DAT: only a positive timeout_turn is ever taken.
    from_file->limits.info_timeout_turn_ms = 0;
    read_info_file(*from_file, fuzz::protocol_file(dir.path(), INFO_FILE));
    if (from_file->limits.info_timeout_turn_ms < 0) fuzz::fail("negative turn timeout taken");
    return 0;
}
