// The area lock's byte buffer (lockMaskPixels): one 4-byte group a pixel, first byte 1 where a
// stroke may paint. The region operations keep it clean between their calls and clear only what
// they marked last, so they must know whether the buffer is still the one they wrote. An address
// cannot tell (a new buffer may land where the old one was), so every hand-over and every write
// access from outside bumps a generation counter instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace daubwork {

class LockMarks {
public:
    using value_type = std::uint8_t;
    using const_iterator = std::vector<std::uint8_t>::const_iterator;

    LockMarks() = default;
    LockMarks(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}  // NOLINT: a hand-over
    LockMarks(const LockMarks& other) : bytes_(other.bytes_) {}
    LockMarks(LockMarks&& other) noexcept : bytes_(std::move(other.bytes_)) { ++other.generation_; }

    LockMarks& operator=(std::vector<std::uint8_t> bytes) {
        bytes_ = std::move(bytes);
        ++generation_;
        return *this;
    }
    LockMarks& operator=(const LockMarks& other) {
        if (this != &other) bytes_ = other.bytes_;
        ++generation_;
        return *this;
    }
    LockMarks& operator=(LockMarks&& other) noexcept {
        if (this != &other) {
            bytes_ = std::move(other.bytes_);
            ++other.generation_;
        }
        ++generation_;
        return *this;
    }

    void assign(std::size_t n, std::uint8_t value) {
        bytes_.assign(n, value);
        ++generation_;
    }
    void resize(std::size_t n, std::uint8_t value = 0) {
        bytes_.resize(n, value);
        ++generation_;
    }
    void clear() {
        bytes_.clear();
        ++generation_;
    }

    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    const std::uint8_t& operator[](std::size_t i) const { return bytes_[i]; }
    const_iterator begin() const { return bytes_.begin(); }
    const_iterator end() const { return bytes_.end(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    operator const std::vector<std::uint8_t>&() const { return bytes_; }  // NOLINT: read as a vector

    // Writes in place: the content may no longer be what the region operations left.
    std::uint8_t* data() {
        ++generation_;
        return bytes_.data();
    }
    std::uint8_t& operator[](std::size_t i) {
        ++generation_;
        return bytes_[i];
    }

    std::uint64_t generation() const { return generation_; }
    // For the region operations only: their own writes, which they account for themselves.
    std::vector<std::uint8_t>& UncountedBytes() { return bytes_; }

    friend bool operator==(const LockMarks& a, const LockMarks& b) { return a.bytes_ == b.bytes_; }
    friend bool operator==(const LockMarks& a, const std::vector<std::uint8_t>& b) { return a.bytes_ == b; }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint64_t generation_ = 0;
};

}  // namespace daubwork
