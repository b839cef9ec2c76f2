#pragma once
// Data assets: JSON files under the assets folder, loaded by name on first use
// and kept for the life of the Engine.
//
// Reading goes through DataNode, which remembers the file and the JSON path of
// every value, so a missing or malformed value fails with one DataError like
//   assets/scene.json: /worker/walkTime: expected a number
// The game's start turns that into its one message and stops.

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The JSON types are only named here; resources.cpp and whoever reads raw()
// include the whole library.
#include <nlohmann/json_fwd.hpp>

#include "engine/math.h"

namespace slime {

class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataNode {
public:
    DataNode(const nlohmann::json* value, std::string file, std::string path)
        : value_(value), file_(std::move(file)), path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    const nlohmann::json& raw() const { return *value_; }

    bool Has(std::string_view key) const;
    DataNode operator[](std::string_view key) const;  // must exist
    DataNode At(size_t index) const;                  // must exist
    size_t Size() const;                              // of an array
    std::vector<std::string> Keys() const;            // of an object, in file order

    float Float() const;
    int Int() const;
    bool Bool() const;
    std::string String() const;
    Vec3 Vector() const;  // [x, y] or [x, y, z]
    Color Colour() const; // "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1

    // The value at `key`, or `fallback` when the key is absent (a present but
    // malformed value still fails).
    float Float(std::string_view key, float fallback) const;
    int Int(std::string_view key, int fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key, std::string fallback) const;
    Vec3 Vector(std::string_view key, Vec3 fallback) const;
    Color Colour(std::string_view key, Color fallback) const;

    [[noreturn]] void Fail(std::string_view expected) const;

private:
    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
};

class Resources {
public:
    explicit Resources(std::string assetsDir);
    ~Resources();  // in resources.cpp, where the JSON type is complete
    const std::string& directory() const { return dir_; }
    // assets/<name>.json, read and parsed once; throws DataError.
    DataNode Load(std::string_view name);
    // The full path of a file in the assets folder (fonts and the like).
    std::string PathOf(std::string_view file) const;

private:
    std::string dir_;
    std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> cache_;
};

// Where the assets are: $SLIMEMINE_ASSETS, else "assets" beside the running
// program or one of its parent folders, else "assets" in the working folder.
std::string FindAssetsDirectory(std::string_view programPath);

}  // namespace slime
