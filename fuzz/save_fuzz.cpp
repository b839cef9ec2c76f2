// Feeds arbitrary bytes to the save file reader. Whatever it accepts must
// write back and read again to the same tree, and mend at load in one pass
// (a second pass finds nothing), its amounts shown without a stall; whatever
// it refuses must come with a message naming an offset. Crashes, hangs, sanitizer reports and
// allocations beyond libFuzzer's limits are the findings.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "game/core/numbers/math_vuruz_izad.h"
#include "game/save/mend_save_data.h"
#include "game/save/nrbf_reader.h"
#include "game/save/nrbf_writer.h"
#include "game/save/save_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto tree = slime::ReadSaveData(std::span<const uint8_t>(data, size), &error);
    if (!tree) {
        if (error.rfind("offset ", 0) != 0) std::abort();
        return 0;
    }
    auto bytes = slime::WriteSaveData(*tree);
    auto again = slime::ReadSaveData(bytes, &error);
    if (!again || slime::SaveDataToJsonText(*again) != slime::SaveDataToJsonText(*tree)) std::abort();
    slime::MendSaveData(*tree);
    if (!slime::MendSaveData(*tree).empty()) std::abort();
    if (tree->allGold.Sign() < 0 || tree->buyFarm.priceGoldLast.Sign() < 0) std::abort();
    for (const auto& farm : tree->farmSaveDatas) {
        if (farm.levelFarm < 1) std::abort();
        (void)slime::MathVuruzIzad::ReturnProcessedNumber(farm.farmGoldSecond);
    }
    (void)slime::MathVuruzIzad::ReturnProcessedNumber(tree->allGold);
    return 0;
}
