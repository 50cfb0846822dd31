// Storage for a run's record, which must never end or change the run: an array grown with
// realloc, never through operator new, whose failure would end the program with run-time error
// 203 (the console's new handler). A growth that cannot be had says so and leaves the array as it
// was, so that the record gives up quietly. Its elements are plain records, moved as bytes.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

namespace console {

template <typename T>
class QuietArray {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    QuietArray() = default;
    QuietArray(const QuietArray&) = delete;
    QuietArray& operator=(const QuietArray&) = delete;
    QuietArray(QuietArray&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    QuietArray& operator=(QuietArray&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        return *this;
    }
    ~QuietArray() { std::free(data_); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    T& operator[](std::size_t at) { return data_[at]; }
    const T& operator[](std::size_t at) const { return data_[at]; }
    T& back() { return data_[size_ - 1]; }
    const T& back() const { return data_[size_ - 1]; }
    // The bytes the array holds storage for.
    std::size_t BytesHeld() const { return capacity_ * sizeof(T); }

    // Room for `count` elements in all; false when the storage cannot be had.
    bool Reserve(std::size_t count) {
        if (count <= capacity_) return true;
        std::size_t grown = capacity_ < 8 ? 8 : capacity_ + capacity_ / 2;
        if (grown < count) grown = count;
        if (grown > static_cast<std::size_t>(-1) / sizeof(T)) return false;
        void* moved = std::realloc(static_cast<void*>(data_), grown * sizeof(T));
        if (moved == nullptr) return false;
        data_ = static_cast<T*>(moved);
        capacity_ = grown;
        return true;
    }
    bool Push(const T& value) {
        if (!Reserve(size_ + 1)) return false;
        data_[size_++] = value;
        return true;
    }
    bool Append(const T* values, std::size_t count) { return Insert(size_, values, count); }
    // Puts `count` values at `at`, the elements from there on behind them.
    bool Insert(std::size_t at, const T* values, std::size_t count) {
        if (count == 0) return true;
        if (!Reserve(size_ + count)) return false;
        if (at < size_) {
            std::memmove(static_cast<void*>(data_ + at + count),
                         static_cast<const void*>(data_ + at), (size_ - at) * sizeof(T));
        }
        std::memcpy(static_cast<void*>(data_ + at), static_cast<const void*>(values),
                    count * sizeof(T));
        size_ += count;
        return true;
    }
    void Erase(std::size_t at, std::size_t count) {
        if (count == 0) return;
        std::memmove(static_cast<void*>(data_ + at), static_cast<const void*>(data_ + at + count),
                     (size_ - at - count) * sizeof(T));
        size_ -= count;
    }
    // Grows with `fill`, or shrinks.
    bool Resize(std::size_t count, const T& fill = T{}) {
        if (!Reserve(count)) return false;
        for (std::size_t at = size_; at < count; ++at) data_[at] = fill;
        size_ = count;
        return true;
    }
    bool CopyFrom(const QuietArray& other) {
        if (!Reserve(other.size_)) return false;
        if (other.size_ > 0) {
            std::memcpy(static_cast<void*>(data_), static_cast<const void*>(other.data_),
                        other.size_ * sizeof(T));
        }
        size_ = other.size_;
        return true;
    }
    void Clear() { size_ = 0; }
    // Gives the storage back.
    void Release() { *this = QuietArray(); }

  private:
    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Bytes of a record, and the numbers in them: unsigned numbers in seven bits a byte, the low
// bits first (LEB128), so that the small numbers most steps hold take a byte each; signed ones
// with their sign in the lowest bit.
using RecordBytes = QuietArray<unsigned char>;

inline bool PutNumber(RecordBytes& bytes, unsigned long long value) {
    unsigned char buffer[10];
    std::size_t count = 0;
    do {
        auto low = static_cast<unsigned char>(value & 0x7F);
        value >>= 7;
        buffer[count++] = static_cast<unsigned char>(value != 0 ? low | 0x80 : low);
    } while (value != 0);
    return bytes.Append(buffer, count);
}

inline bool PutSigned(RecordBytes& bytes, long long value) {
    auto bits = static_cast<unsigned long long>(value);
    return PutNumber(bytes, value < 0 ? ~(bits << 1) : bits << 1);
}

// Reads what PutNumber and PutSigned wrote, from `at` on; a reading past the end gives 0.
struct RecordReader {
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;

    bool AtEnd() const { return at >= size; }
    unsigned long long Number() {
        unsigned long long value = 0;
        for (int shift = 0; at < size && shift < 64; shift += 7) {
            auto byte = bytes[at++];
            value |= static_cast<unsigned long long>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) break;
        }
        return value;
    }
    long long Signed() {
        auto bits = Number();
        return static_cast<long long>((bits & 1) != 0 ? ~(bits >> 1) : bits >> 1);
    }
    unsigned char Byte() { return at < size ? bytes[at++] : 0; }
};

}  // namespace console
