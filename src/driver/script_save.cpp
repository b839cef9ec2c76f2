/*
 * Carries out the script's save commands through the scene's SaveTransferController, with the
 * engine's clipboard as the go-between for text files. RunSaveCommand finds the controller first,
 * takes the argument from the raw line, then branches on the command. A bad line or an unusable
 * file gives false with `error` set; the outcome of the controller's own restore or import is not
 * checked here.
 */
#include "driver/script_save.h"

#include <fstream>
#include <iterator>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "game/save/save_transfer_controller.h"

namespace slime {

bool IsSaveCommand(const std::string& command) {
    return command == "backups" || command == "restore" || command == "export" || command == "import";
}

bool RunSaveCommand(Engine& engine, const std::vector<std::string>& words, const std::string& line, std::ostream& out,
                    std::string& error) {
    const std::string& cmd = words[0];
    auto* transfer = engine.FindComponent<SaveTransferController>();
    if (!transfer) return error = cmd + ": the main scene is not running", false;
    // A file name may hold spaces: it is the rest of the line.
    std::string rest;
    // `words` must be `line` split at blanks: a second word means the search below finds a start.
    if (words.size() > 1) {
        size_t at = line.find(cmd) + cmd.size();
        rest = line.substr(line.find_first_not_of(" \t", at));
        rest.erase(rest.find_last_not_of(" \t\r") + 1);
    }
    if (cmd == "backups") {
        if (words.size() != 1) return error = "expected: backups", false;
        out << SaveTransferController::BackupsJson(transfer->ListBackups()).dump() << std::endl;
        return true;
    }
    if (rest.empty()) return error = "expected: " + cmd + (cmd == "restore" ? " NAME" : " FILE"), false;
    if (cmd == "restore") {
        transfer->RestoreBackup(rest);
    } else if (cmd == "export") {
        transfer->ExportToClipboard();
        std::ofstream file(rest, std::ios::binary | std::ios::trunc);
        // The flush brings out a write error still hidden in the stream's buffer, such as a full
        // disk.
        if (!(file << engine.clipboard().GetText() << '\n') || !file.flush())
            return error = "export: cannot write " + rest, false;
    } else {
        std::ifstream file(rest, std::ios::binary);
        if (!file) return error = "import: cannot read " + rest, false;
        std::string text{std::istreambuf_iterator<char>(file), {}};
        engine.clipboard().SetText(text);
        transfer->ImportFromClipboard();
    }
    return true;
}

}  // namespace slime
