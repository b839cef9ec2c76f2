#pragma once
// One choice of a count selector: its position, the levels it buys, and
// whether it buys as many as the gold affords.

#include <cstdint>
#include <string>

namespace slime {

struct IndexToCount {
    int32_t _index = 0;
    int32_t _count = 1;
    bool _isMaxCountToGold = false;

    int32_t GetIndex() const { return _index; }
    int32_t GetCount() const { return _count; }
    bool GetIsMaxCount() const { return _isMaxCountToGold; }
    // "Max" for the Max choice, else "x" and the count.
    std::string Caption() const {
        if (_isMaxCountToGold) return "Max";
        std::string caption = std::to_string(_count);
        caption.insert(caption.begin(), 'x');  // GCC 12 -O3 warns (falsely) on "x" + string
        return caption;
    }
};

}  // namespace slime
