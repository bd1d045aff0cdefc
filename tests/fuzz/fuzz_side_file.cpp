// Fuzz target: arbitrary bytes as the side file. The reader must take the first byte as
// the letter and accept exactly x, X, o and O; the file is found under any mix of case
// in its name; and the move written back into it afterwards is read back whole.
#include <cstdint>
#include <cstring>
#include <string>

#include "driver/files.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support.h"

using namespace pentad;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = fuzz::scratch();
    dir.clear();

    // The name's case comes from the input's length, so the corpus reaches every variant.
    std::string name = SIDE_FILE;
    for (size_t i = 0; i < name.size(); ++i)
        if (((size * 2654435761u) >> (i + 3)) & 1 && name[i] >= 'a' && name[i] <= 'z') name[i] -= 'a' - 'A';
    dir.write(name, data, size);

    static test::OwnedEngine e(nullptr);
    const std::string path = fuzz::protocol_file(dir.path(), SIDE_FILE);
    if (path != dir.file(name)) fuzz::fail("side file not found under its own name");

    e->game.side_letter = 0;
    const FileRead r = read_side_letter(*e, path);
    const bool letter_ok = size > 0 && std::strchr("xXoO", data[0]) && data[0] != 0;
    if (r == FileRead::not_found) fuzz::fail("present side file reported missing");
    if ((r == FileRead::ok) != letter_ok) fuzz::fail("side letter accepted or refused wrongly");
    if (r == FileRead::ok && e->game.side_letter != static_cast<char>(data[0])) fuzz::fail("side letter is not the first byte");

    // The answer replaces the whole file, whatever it held.
    const int cell = size ? (data[size - 1] * 7 + static_cast<int>(size)) % CELLS : 0;
    if (!write_move(path, cell)) fuzz::fail("move not written");
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) fuzz::fail("move file gone");
    char back[64] = {};
    const size_t n = std::fread(back, 1, sizeof back - 1, f);
    std::fclose(f);
    if (std::string(back, n) != move_text(cell)) fuzz::fail("move file does not hold exactly the move");
    return 0;
}
