#pragma once
// Run-time errors. Helpers raise them; every reader catches them at its top,
// closes its file and reports failure.
#include <cstdint>
#include <stdexcept>
#include <string>

// Error numbers used across the program.
enum : int32_t {
    ErrInvalidCall = 5,  // invalid procedure call or argument
    ErrOverflow = 6,     // value does not fit its type
    ErrOutOfMemory = 7,
    ErrSubscript = 9,  // index outside an array's bounds
    ErrDivisionByZero = 11,
    ErrTypeMismatch = 13,
    ErrBadFileNumber = 52,
    ErrFileNotFound = 53,
    ErrBadFileMode = 54,
    ErrFileAlreadyOpen = 55,
    ErrInputPastEnd = 62,
    ErrBadRecordNumber = 63,  // bad file position
    ErrTooManyFiles = 67,
    ErrFileAccess = 75,  // path/file access error (folder, no permission, write failed)
    ErrPathNotFound = 76,
    ErrInvalidPicture = 481,   // a picture that cannot be loaded
    ErrReadPastEnd = 32765,    // the read position went past the end of the file
    ErrEmptyOrBadFile = 32767  // empty file, or a file that fails its format's own test
};

class RunError : public std::runtime_error {
public:
    explicit RunError(int32_t number)
        : std::runtime_error("run-time error " + std::to_string(number)), Number(number) {}
    int32_t Number;
};

[[noreturn]] inline void RaiseError(int32_t number) { throw RunError(number); }
