#pragma once
// The script's commands for the save's safety net: list the backups, restore
// one, export the save as text to a file, import a text file. Each acts as the
// settings panel's buttons do (through the clipboard for export and import)
// the runner then runs one frame, in which a restore or import rebuilds the scene.

#include <iosfwd>
#include <string>
#include <vector>

namespace slime {

class Engine;

bool IsSaveCommand(const std::string& command);
// False with `error` set for a bad line; a save that the game refuses is no
// bad line: the game's message shows in `state` as "saveMessage".
bool RunSaveCommand(Engine& engine, const std::vector<std::string>& words, const std::string& line, std::ostream& out,
                    std::string& error);

}  // namespace slime
