#pragma once
// A growable array in 16 bytes for the lists every scene object carries: its
// children and its components. There are hundreds of thousands of objects
// and most have none or one of each, so a lone element is kept in place of
// the pointer to the room (no heap block at all), and the size and room are
// 32 bits each.
//
// Elements keep their order; growth doubles the room as std::vector does.
// Only what the objects need is here.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

#include "engine/scene_memory.h"

namespace slime {

template <class T>
class SmallList {
    static_assert(sizeof(T) <= sizeof(void*) && alignof(T) <= alignof(void*), "one element fits in place of the pointer");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    SmallList() = default;
    SmallList(const SmallList&) = delete;
    SmallList& operator=(const SmallList&) = delete;
    ~SmallList() { clear(); }

    // Destroys the elements in order and gives the room back.
    void clear() {
        std::destroy(begin(), end());
        if (capacity_ > 1) Free(heap_, capacity_);
        heap_ = nullptr;
        size_ = capacity_ = 0;
    }

    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }

    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    std::reverse_iterator<T*> rbegin() { return std::reverse_iterator<T*>(end()); }
    std::reverse_iterator<T*> rend() { return std::reverse_iterator<T*>(begin()); }
    std::reverse_iterator<const T*> rbegin() const { return std::reverse_iterator<const T*>(end()); }
    std::reverse_iterator<const T*> rend() const { return std::reverse_iterator<const T*>(begin()); }

    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() { return data()[size_ - 1]; }
    const T& back() const { return data()[size_ - 1]; }

    void push_back(T&& value) {
        if (size_ == capacity_) Grow();
        std::construct_at(data() + size_, std::move(value));
        ++size_;
    }

    // Inserts before `at`; returns where the new element stands.
    T* insert(const T* at, T&& value) {
        size_t index = static_cast<size_t>(at - data());
        push_back(std::move(value));
        std::rotate(data() + index, data() + size_ - 1, data() + size_);
        return data() + index;
    }

    // Removes the element at `at`, closing the gap; returns what follows it.
    T* erase(const T* at) {
        size_t index = static_cast<size_t>(at - data());
        std::move(data() + index + 1, data() + size_, data() + index);
        --size_;
        std::destroy_at(data() + size_);
        return data() + index;
    }

private:
    // Room for one: the element itself stands where the pointer would.
    T* data() { return capacity_ == 1 ? std::launder(reinterpret_cast<T*>(one_)) : heap_; }
    const T* data() const { return capacity_ == 1 ? std::launder(reinterpret_cast<const T*>(one_)) : heap_; }

    void Grow() {
        if (capacity_ == 0) {
            capacity_ = 1;
            return;
        }
        uint32_t room = capacity_ * 2;
        T* grown = static_cast<T*>(scene_memory::Allocate(sizeof(T) * room));
        T* from = data();
        for (uint32_t i = 0; i < size_; ++i) {
            std::construct_at(grown + i, std::move(from[i]));
            std::destroy_at(from + i);
        }
        if (capacity_ > 1) Free(heap_, capacity_);
        heap_ = grown;
        capacity_ = room;
    }
    // Beside the objects that hold them (engine/scene_memory.h).
    static void Free(T* data, uint32_t room) { scene_memory::Free(data, sizeof(T) * room); }

    union {
        T* heap_ = nullptr;                     // room for two or more
        alignas(T) unsigned char one_[sizeof(T)];  // room for one
    };
    uint32_t size_ = 0;
    uint32_t capacity_ = 0;
};

}  // namespace slime
