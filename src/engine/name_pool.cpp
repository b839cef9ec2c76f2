#include "engine/name_pool.h"

#include <utility>

namespace slime {

const std::string* NamePool::Acquire(std::string name) {
    auto it = counts_.find(std::string_view(name));
    if (it == counts_.end()) it = counts_.emplace(std::move(name), 0).first;
    ++it->second;
    return &it->first;
}

void NamePool::Release(const std::string* name) {
    auto it = counts_.find(std::string_view(*name));
    if (it != counts_.end() && --it->second == 0) counts_.erase(it);
}

}  // namespace slime
