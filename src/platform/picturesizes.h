// The size of every built-in picture, in one place: the art generator paints each at its size,
// the game lays its columns out by them, and a missing picture's stand-in takes it.
#pragma once

#include <string_view>

namespace platform {

struct TPictureSize {
    std::string_view Name;  // resource name, upper case
    int Width, Height;
};

inline constexpr TPictureSize kPictureSizes[] = {
    {"RBACK", 8, 8},
    {"RSWITCHOFF", 27, 28},
    {"RSWITCHON", 27, 28},
    {"RTUBE", 65, 36},
    {"RTUBSEG10", 10, 36},
    {"RTUBSEG5", 5, 36},
    {"RPILLOW", 45, 23},
    {"RDIAMOND", 30, 26},
    {"RDIACRASH1", 30, 26},
    {"RDIACRASH2", 30, 26},
    {"RDIACRASH3", 30, 26},
    {"RDIACRASH4", 30, 26},
    {"R0", 20, 27},
    {"R1", 20, 27},
    {"R2", 20, 27},
    {"R3", 20, 27},
    {"R4", 20, 27},
    {"R5", 20, 27},
    {"R6", 20, 27},
    {"R7", 20, 27},
    {"R8", 20, 27},
    {"R9", 20, 27},
    {"R10", 40, 27},
    {"R1B", 33, 26},
    {"R2B", 33, 26},
    {"R3B", 33, 26},
    {"R4B", 33, 26},
    {"R5B", 33, 26},
    {"R6B", 33, 26},
    {"R7B", 33, 26},
    {"R8B", 33, 26},
    {"R9B", 33, 26},
    {"R10B", 33, 26},
    {"RLEVEL", 102, 36},
    {"RSCORE", 65, 33},
    {"RJEMS", 145, 32},
    {"RLOGEL", 30, 48},
    {"RLEVLMSG", 224, 60},
    {"RERRMSG", 254, 60},
    {"RFINISH", 224, 97},
    {"RPICTURE", 599, 460},
    {"RPICEXIT", 102, 25},
    {"RPICEXITHOVER", 102, 25},
};

// Not constexpr on purpose: reaching it stops a constant evaluation with an error.
inline TPictureSize UnknownPicture()
{
    return {"", 0, 0};
}

// The entry of a picture by its upper-case name; a name the program does not use is a
// compile-time error where the call is constant-evaluated, and {"", 0, 0} at run time.
constexpr TPictureSize PictureSize(std::string_view name)
{
    for (const TPictureSize& p : kPictureSizes)
        if (p.Name == name)
            return p;
    return UnknownPicture();
}

}  // namespace platform
