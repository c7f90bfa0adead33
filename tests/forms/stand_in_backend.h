// A backend without a toolkit for the layer's own tests: it reads each control's resources as
// the real backends do, through the core, and records what the form asks of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvor::forms::test {

// How often a stand-in window was shown, the memo lines that the last form read, and the
// paths given to be opened with the system's program.
struct StandInRecord {
    int shows = 0;
    std::vector<std::string> memo_lines;
    std::vector<std::string> opened;
};

// What the stand-in backend has done; a test clears it as it needs.
StandInRecord& Record();

// The stand-in decoder's picture: resources that start with "PICTURE" decode, others throw
// PictureError("not a picture").
int DecodeStandInPicture(std::string_view bytes);

}  // namespace kvor::forms::test
