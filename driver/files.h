// The protocol files: the side file, the board file, the time-limit file and the move,
// plus the optional manager files INFO.DAT (limits in milliseconds) and MSG.DAT (the
// search summary shown by the manager).
// Each file is opened by its exact lowercase name when present, else by the first name
// in the directory that equals it ignoring case.
#pragma once

#include <cstddef>
#include <string>

#include "common/engine.h"

namespace pentad {

constexpr const char* SIDE_FILE = "tah.dat";
constexpr const char* BOARD_FILE = "plocha.dat";
constexpr const char* TIME_FILE = "timeouts.dat";
constexpr const char* INFO_FILE = "info.dat";
constexpr const char* MSG_FILE = "msg.dat";

// The readers take at most this many bytes of a file; what follows counts as its end.
constexpr std::size_t MAX_FILE_BYTES = std::size_t{1} << 20;

enum class FileRead { ok, not_found, wrong_content };

// The paths of the protocol files names[0..count-1] (lowercase) in dir, into
// paths[0..count-1], the directory listed at most once: dir/name when it exists, else
// dir/<first directory entry equal to name ignoring case>; "" when there is none.
void find_protocol_files(const std::string& dir, const char* const* names, int count, std::string* paths);

// The first character of the side file, read without skipping white space, into
// side_letter. wrong_content when the file is empty or the letter is not x, X, o, O.
FileRead read_side_letter(Engine& e, const std::string& path);

// The board file into board_letters: 20 white-space delimited tokens, token r row r,
// character k column k; missing tokens and characters are empty cells. Reading stops
// at the twentieth character of the last row, or after MAX_FILE_BYTES.
FileRead read_board(Engine& e, const std::string& path);

// Board-file text into board_letters ("X", "O" or "-" per cell).
void read_board_text(Engine& e, const std::string& text);

// turn_time_s and game_time_ms from the time-limit file; 30 and 180000 when it cannot
// be opened (path "" included), else the values read, an unreadable one staying 30 / 180.
void read_time_limits(Engine& e, const std::string& path);

// info_timeout_turn_ms from a positive "timeout_turn <ms>" line of INFO.DAT; a missing
// file or line leaves it unchanged.
void read_info_file(Engine& e, const std::string& path);

// "column,row" of a cell.
std::string move_text(int cell);

// Replaces the file at path with the move, atomically: a reader sees the old content
// or the whole move, never a part. False when the file could not be written.
bool write_move(const std::string& path, int cell);

// Overwrites the regular file at path with one line of text (MSG.DAT). False on
// failure, and for a path that is no regular file (which is left alone).
bool write_message(const std::string& path, const std::string& line);

}  // namespace pentad
