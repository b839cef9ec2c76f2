#include "engine/name_pool.h"

#include <utility>

namespace slime {

namespace {
constexpr int kMovedPerName = 4;
}  // namespace

void NamePool::Grow() {
    if (moving_.empty() && live_.size() + 1 > live_.max_load_factor() * float(live_.bucket_count())) {
        // Room for twice as many in a fresh table; the old one empties into it
        // long before that fills (four moved for every name added).
        moving_.swap(live_);
        live_.reserve(2 * moving_.size() + 16);
    }
    for (int i = 0; i < kMovedPerName && !moving_.empty(); ++i) live_.insert(moving_.extract(moving_.begin()));
}

const std::string* NamePool::Acquire(std::string name) {
    if (recent_ && *recent_ == name) {
        ++*recentCount_;
        return recent_;
    }
    Counts::value_type& entry = Find(std::move(name));
    recent_ = &entry.first;
    recentCount_ = &entry.second;
    return recent_;
}

NamePool::Counts::value_type& NamePool::Find(std::string name) {
    std::string_view key(name);
    if (auto it = live_.find(key); it != live_.end()) {
        ++it->second;
        return *it;
    }
    if (auto it = moving_.find(key); it != moving_.end()) {
        ++it->second;
        return *it;
    }
    Grow();
    return *live_.emplace(std::move(name), 1).first;
}

void NamePool::Release(const std::string* name) {
    if (name == recent_) {
        if (*recentCount_ > 1) {
            --*recentCount_;
            return;
        }
        recent_ = nullptr;  // its last one goes: the table below lets it go
        recentCount_ = nullptr;
    }
    std::string_view key(*name);
    for (Counts* counts : {&live_, &moving_}) {
        auto it = counts->find(key);
        if (it == counts->end()) continue;
        if (--it->second == 0) counts->erase(it);
        return;
    }
}

}  // namespace slime
