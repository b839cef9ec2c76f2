#pragma once
// A growable array in 16 bytes (pointer, 32-bit size and room) for the lists
// every scene object carries: its children and its components. Most objects
// have none or a few, and there are hundreds of thousands of objects, so the
// 8 bytes a std::vector spends on a third pointer add up.
//
// Elements keep their order; growth doubles the room as std::vector does.
// Only what the objects need is here.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

namespace slime {

template <class T>
class SmallList {
    static_assert(alignof(T) <= alignof(std::max_align_t));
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
        Free(data_, capacity_);
        data_ = nullptr;
        size_ = capacity_ = 0;
    }

    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }

    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    std::reverse_iterator<T*> rbegin() { return std::reverse_iterator<T*>(end()); }
    std::reverse_iterator<T*> rend() { return std::reverse_iterator<T*>(begin()); }
    std::reverse_iterator<const T*> rbegin() const { return std::reverse_iterator<const T*>(end()); }
    std::reverse_iterator<const T*> rend() const { return std::reverse_iterator<const T*>(begin()); }

    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    T& front() { return data_[0]; }
    const T& front() const { return data_[0]; }
    T& back() { return data_[size_ - 1]; }
    const T& back() const { return data_[size_ - 1]; }

    void push_back(T&& value) {
        if (size_ == capacity_) Grow();
        std::construct_at(data_ + size_, std::move(value));
        ++size_;
    }

    // Inserts before `at`; returns where the new element stands.
    T* insert(const T* at, T&& value) {
        size_t index = static_cast<size_t>(at - data_);
        push_back(std::move(value));
        std::rotate(data_ + index, data_ + size_ - 1, data_ + size_);
        return data_ + index;
    }

    // Removes the element at `at`, closing the gap; returns what follows it.
    T* erase(const T* at) {
        size_t index = static_cast<size_t>(at - data_);
        std::move(data_ + index + 1, data_ + size_, data_ + index);
        --size_;
        std::destroy_at(data_ + size_);
        return data_ + index;
    }

private:
    void Grow() {
        uint32_t room = capacity_ ? capacity_ * 2 : 1;
        T* grown = static_cast<T*>(::operator new(sizeof(T) * room));
        for (uint32_t i = 0; i < size_; ++i) {
            std::construct_at(grown + i, std::move(data_[i]));
            std::destroy_at(data_ + i);
        }
        Free(data_, capacity_);
        data_ = grown;
        capacity_ = room;
    }
    // Unsized: clang declares the sized form only with -fsized-deallocation.
    static void Free(T* data, uint32_t /*room*/) {
        if (data) ::operator delete(data);
    }

    T* data_ = nullptr;
    uint32_t size_ = 0;
    uint32_t capacity_ = 0;
};

}  // namespace slime
